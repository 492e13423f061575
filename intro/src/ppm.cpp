/*
 * Writes a frame as a binary PPM: a text header with the size and a maximum of 255, then three
 * bytes per pixel in row order, each colour looked up in the palette and widened by TrueColour.
 */
#include "intro/src/ppm.h"

#include <fstream>

#include "intro/src/true_colour.h"

namespace intro {

void WritePpm(std::ostream& out, const Frame& frame, const Palette& palette) {
  out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
  for (std::uint8_t index : frame.pixels) {
    const std::uint32_t colour = TrueColour(palette[index]);
    // TrueColour packs 0x00RRGGBB; the shifts and char casts pick out red, green and blue in turn.
    const char rgb[3] = {static_cast<char>(colour >> 16), static_cast<char>(colour >> 8),
                         static_cast<char>(colour)};
    out.write(rgb, 3);
  }
}

bool WritePpmFile(const std::string& path, const Frame& frame, const Palette& palette) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  WritePpm(out, frame, palette);
  out.close();
  // Closing flushes the stream, so its state afterwards also reports a failed final write.
  return static_cast<bool>(out);
}

}  // namespace intro
