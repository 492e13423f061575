// Readable colours for the edition's HTML text: the magazine's colours, with
// any colour too dark (or too light) against its background lifted just far
// enough to read. The PNG screenshots keep the exact colours.
#pragma once

#include <cstdint>

namespace host {

// The contrast ratio of two 0x00RRGGBB colours (1 to 21), by their relative
// luminance in sRGB.
double ContrastRatio(uint32_t first, uint32_t second);

// The colour a text needs for a contrast of at least 4.5:1.
inline constexpr double kReadableContrast = 4.5;

// `foreground` when it reads against `background`; else the nearest colour
// on its way to white or to black that does, whichever is the shorter way.
uint32_t ReadableColour(uint32_t foreground, uint32_t background);

}  // namespace host
