// The code page 437 character sets of the video BIOS, generated at build time
// from Debian's fonts (see tools/fonts/make_fonts.py). Glyph c starts at byte
// c * height; bit 7 of a row byte is the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

extern const std::array<uint8_t, 256 * 8> kFont8x8;    // mode-13h text
extern const std::array<uint8_t, 256 * 16> kFont8x16;  // mode-03h text

}  // namespace pc
