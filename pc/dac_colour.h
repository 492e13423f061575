// The VGA DAC's 6-bit colour components as the 8 bits a modern display
// takes: 0 stays 0, 63 becomes 255, and the levels in between are spread
// evenly (rounded to the nearest). The one rule for every picture of the
// issue: the monitor's scan-out, screenshots, the page, and the intro in its
// window and on the page.
#pragma once

#include <cstdint>

namespace pc {

constexpr std::uint8_t Expand6(std::uint8_t component) {
  return static_cast<std::uint8_t>((component * 255 + 31) / 63);
}

}  // namespace pc
