// Writes a frame as a binary PPM picture (P6, 8 bits a component).
#pragma once

#include <ostream>
#include <string>

#include "intro/src/frame.h"

namespace intro {

void WritePpm(std::ostream& out, const Frame& frame, const Palette& palette);

// False when the file cannot be written.
bool WritePpmFile(const std::string& path, const Frame& frame, const Palette& palette);

}  // namespace intro
