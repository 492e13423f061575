// The closing credits' lines, compiled from content/credits.txt.
#pragma once

#include <array>
#include <string_view>

// Lines of 45, 59, 57, 45 and 22 characters, code page 437.
extern const std::array<std::string_view, 5> CreditLines;
