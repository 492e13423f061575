// Short texts of the issue compiled from content/ (credits, the intro notice).
#pragma once

#include <array>
#include <string_view>

// Lines of 45, 59, 57, 45 and 22 characters, code page 437.
extern const std::array<std::string_view, 5> CreditLines;
// The notice's fourth line: 19 characters naming the intro's author.
extern const std::string_view IntroNoticeAuthorLine;
