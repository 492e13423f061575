#include "pc/vga.h"

#include <algorithm>
#include <cstring>

#include "pc/fonts.h"

namespace pc {

Vga::Vga() {
  dac = DefaultTextPalette();
  text.fill(TextCell{});
}

void Vga::SetMode(uint8_t new_mode) {
  mode = new_mode;
  video_memory.fill(0);
  text.fill(TextCell{' ', 0x07});
  dac = new_mode == kModeGraphics ? DefaultGraphicsPalette() : DefaultTextPalette();
  cursor_column = 0;
  cursor_row = 0;
  ++generation;
}

void Vga::LoadDac(int first, int count, const uint8_t* data) {
  for (int i = 0; i < count && first + i < kDacEntries; ++i) {
    for (int c = 0; c < 3; ++c) dac[(first + i) * 3 + c] = data[i * 3 + c] & 0x3F;
  }
  ++generation;
}

void Vga::ReadDac(int first, int count, uint8_t* out) const {
  for (int i = 0; i < count && first + i < kDacEntries; ++i) {
    for (int c = 0; c < 3; ++c) out[i * 3 + c] = dac[(first + i) * 3 + c];
  }
}

void Vga::WriteVideoByte(uint32_t offset, uint8_t value) {
  video_memory[offset & 0xFFFF] = value;
  if ((offset & 0xFFFF) < kShownBytes) ++generation;
}

void Vga::PutCell(int column, int row, uint8_t character, uint8_t attribute) {
  if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return;
  text[row * kTextColumns + column] = TextCell{character, attribute};
  if (mode == kModeGraphics) {
    if (column >= kScreenWidth / 8) return;
    const uint8_t* glyph = &kFont8x8[character * 8];
    for (int y = 0; y < 8; ++y) {
      uint8_t* line = &video_memory[(row * 8 + y) * kScreenWidth + column * 8];
      for (int x = 0; x < 8; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? attribute : 0;
    }
  }
  ++generation;
}

void Vga::ScrollUp(uint8_t fill_attribute) {
  std::copy(text.begin() + kTextColumns, text.end(), text.begin());
  std::fill(text.end() - kTextColumns, text.end(), TextCell{' ', fill_attribute});
  if (mode == kModeGraphics) {
    std::memmove(video_memory.data(), video_memory.data() + 8 * kScreenWidth,
                 kShownBytes - 8 * kScreenWidth);
    std::memset(video_memory.data() + kShownBytes - 8 * kScreenWidth, fill_attribute,
                8 * kScreenWidth);
  }
  ++generation;
}

void Vga::ClearWindow(uint8_t fill_attribute) {
  text.fill(TextCell{' ', fill_attribute});
  if (mode == kModeGraphics) std::memset(video_memory.data(), fill_attribute, kShownBytes);
  ++generation;
}

}  // namespace pc
