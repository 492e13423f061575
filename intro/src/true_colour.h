// The intro's palette as a display takes it: 0x00RRGGBB, each 6-bit
// component widened by the DAC's own rule, the one the magazine's screens
// use too, so that the intro looks the same in its window, on the page and
// in its PPM pictures.
#pragma once

#include <cstdint>

#include "intro/src/frame.h"
#include "pc/dac_colour.h"

namespace intro {

inline std::uint32_t TrueColour(Rgb colour) {
  return (std::uint32_t{pc::Expand6(colour.r)} << 16) |
         (std::uint32_t{pc::Expand6(colour.g)} << 8) | pc::Expand6(colour.b);
}

}  // namespace intro
