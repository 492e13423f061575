// Screenshots as PNG files.
#pragma once

#include <string>

#include "pc/scanout.h"

namespace host {

// Writes the frame as an 8-bit RGB PNG. Returns false (with `error` set)
// when the file cannot be written.
bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error);

}  // namespace host
