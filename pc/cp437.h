// The VGA character set in Unicode.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pc {

extern const std::array<char32_t, 256> kCp437ToUnicode;

// Code page 437 bytes as UTF-8 (every byte a glyph, control codes included).
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace pc
