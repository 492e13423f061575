// Screenshots and pictures as PNG files, written whole or not at all
// (host/atomic_file.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/scanout.h"

namespace host {

// A PNG text chunk: a keyword ("Title", "Author", "Copyright", "Source") and
// its text, kept as tEXt when it is ASCII and as iTXt (UTF-8) otherwise.
struct PngText {
  std::string keyword;
  std::string text;
};

// Writes the frame as an 8-bit RGB PNG. Returns false (with `error` set)
// when the file cannot be written.
bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error,
              const std::vector<PngText>& texts = {});

// A picture as the VGA holds it in mode 13h: one byte a pixel, an index into
// the DAC's 256 colours (0xRRGGBB, as the monitor shows them).
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::array<uint32_t, 256> palette{};
};

// Writes it as an 8-bit palette PNG with all 256 colours.
bool WriteIndexedPng(const std::string& path, const IndexedPicture& picture, std::string& error,
                     const std::vector<PngText>& texts = {});

// A picture too tall to hold as pixels, written a band of rows at a time:
// `draw(first_row)` returns a frame `width` wide whose rows are the
// picture's from `first_row` on, at least one of them (rows past the
// picture's height are left out). Only one band need be held at a time.
using DrawBand = std::function<const pc::Frame&(int first_row)>;
bool WritePngBands(const std::string& path, int width, int height, const DrawBand& draw,
                   std::string& error);

}  // namespace host
