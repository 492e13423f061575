// The colour order of ANSI escape sequences (black, red, green, yellow, blue,
// magenta, cyan, white) against the VGA's (black, blue, green, cyan, red,
// magenta, brown, light grey). The table swaps blue with red and cyan with
// yellow, so it is its own inverse: it maps ANSI to VGA and VGA to ANSI.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr std::array<uint8_t, 8> kAnsiVgaColourOrder = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace pc
