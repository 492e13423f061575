// Screenshots and pictures as PNG files, written whole or not at all
// (host/atomic_file.h).
#pragma once

#include <functional>
#include <string>

#include "pc/scanout.h"

namespace host {

// Writes the frame as an 8-bit RGB PNG. Returns false (with `error` set)
// when the file cannot be written.
bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error);

// A picture too tall to hold as pixels, written a band of rows at a time:
// `draw(first_row)` returns a frame `width` wide whose rows are the
// picture's from `first_row` on, at least one of them (rows past the
// picture's height are left out). Only one band need be held at a time.
using DrawBand = std::function<const pc::Frame&(int first_row)>;
bool WritePngBands(const std::string& path, int width, int height, const DrawBand& draw,
                   std::string& error);

}  // namespace host
