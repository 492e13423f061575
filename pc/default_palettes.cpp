// The colours that the video BIOS loads into the DAC on a mode set.
#include "pc/vga.h"

namespace pc {
namespace {

void Set(DacEntries& dac, int entry, int red, int green, int blue) {
  dac[entry * 3] = static_cast<uint8_t>(red);
  dac[entry * 3 + 1] = static_cast<uint8_t>(green);
  dac[entry * 3 + 2] = static_cast<uint8_t>(blue);
}

// The 64 colours of the EGA-compatible text palette: DAC entry k has the bits
// 5..0 = r' g' b' R G B, primary bits worth 42 and secondary bits 21.
void SetEgaColour(DacEntries& dac, int entry, int k) {
  const int red = 42 * ((k >> 2) & 1) + 21 * ((k >> 5) & 1);
  const int green = 42 * ((k >> 1) & 1) + 21 * ((k >> 4) & 1);
  const int blue = 42 * (k & 1) + 21 * ((k >> 3) & 1);
  Set(dac, entry, red, green, blue);
}

DacEntries MakeTextPalette() {
  DacEntries dac{};
  for (int k = 0; k < 64; ++k) SetEgaColour(dac, k, k);
  return dac;
}

// The 24 hues of the mode-13h default palette, from blue round to blue, each
// component given as a step 0..4 between the group's low and high value.
// clang-format off
constexpr int kHueSteps[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
    {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
    {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
    {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
// clang-format on

// Five levels per group: three saturations for each of three intensities.
// clang-format off
constexpr int kLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
// clang-format on

constexpr int kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

DacEntries MakeGraphicsPalette() {
  DacEntries dac{};
  for (int k = 0; k < 16; ++k) SetEgaColour(dac, k, kTextColourToDac[k]);
  for (int k = 0; k < 16; ++k) Set(dac, 16 + k, kGreys[k], kGreys[k], kGreys[k]);
  int entry = 32;
  for (const auto& levels : kLevels) {
    for (const auto& hue : kHueSteps) {
      Set(dac, entry++, levels[hue[0]], levels[hue[1]], levels[hue[2]]);
    }
  }
  // Entries 248..255 stay black.
  return dac;
}

}  // namespace

const DacEntries& DefaultGraphicsPalette() {
  static const DacEntries palette = MakeGraphicsPalette();
  return palette;
}

const DacEntries& DefaultTextPalette() {
  static const DacEntries palette = MakeTextPalette();
  return palette;
}

}  // namespace pc
