// Writes a frame as a binary PPM picture (P6, 8 bits a component).
#pragma once

#include <ostream>
#include <string>

#include "intro/src/frame.h"

namespace intro {

void WritePpm(std::ostream& out, const Frame& frame, const Palette& palette);

// False when the file cannot be written.
bool WritePpmFile(const std::string& path, const Frame& frame, const Palette& palette);

// A 6-bit DAC component as 8 bits: 0 stays 0, 63 becomes 255.
inline unsigned char EightBit(std::uint8_t six) {
  return static_cast<unsigned char>((six << 2) | (six >> 4));
}

}  // namespace intro
