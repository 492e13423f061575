/*
 * Holds the emulated card's state and makes each change visible to a host through generation
 * counters: each operation writes video memory, text cells, DAC or cursor, then calls Changed,
 * with pixel rows when mode 13h pixels moved. PutCell, ScrollUp and ClearWindow keep the text
 * cells and the mode 13h glyph pixels in step, so text row r covers pixel rows 8r..8r+7. Observers
 * see the text before a scroll or clear alters it.
 */
#include "pc/vga.h"

#include <algorithm>
#include <cstring>

#include "pc/fonts.h"

namespace pc {

Vga::Vga() {
  dac_ = DefaultTextPalette();
  text_.fill(TextCell{});
}

void Vga::SetMode(uint8_t new_mode) {
  mode_ = new_mode;
  video_memory_.fill(0);
  text_.fill(TextCell{' ', 0x07});
  dac_ = new_mode == kVideoModeGraphics ? DefaultGraphicsPalette() : DefaultTextPalette();
  cursor_column_ = 0;
  cursor_row_ = 0;
  Changed(0, kScreenHeight);
}

void Vga::LoadDac(int first, int count, const uint8_t* data) {
  // The loop stops at entry 255: first 250 with count 10 loads only six entries.
  for (int i = 0; i < count && first + i < kDacEntries; ++i) {
    for (int c = 0; c < 3; ++c) dac_[(first + i) * 3 + c] = data[i * 3 + c] & 0x3F;
  }
  Changed();
}

void Vga::ReadDac(int first, int count, uint8_t* out) const {
  for (int i = 0; i < count && first + i < kDacEntries; ++i) {
    for (int c = 0; c < 3; ++c) out[i * 3 + c] = dac_[(first + i) * 3 + c];
  }
}

void Vga::WriteVideoByte(uint32_t offset, uint8_t value) {
  video_memory_[offset & 0xFFFF] = value;
  // Only the first 64000 bytes are on screen: offset 640 stamps pixel row 2, while an offset at
  // 64000 or above bumps no generation.
  if ((offset & 0xFFFF) < kShownBytes) {
    const int row = static_cast<int>((offset & 0xFFFF) / kScreenWidth);
    Changed(row, row + 1);
  }
}

void Vga::WriteVideoBlock(const uint8_t* data, size_t count) {
  std::copy(data, data + std::min(count, video_memory_.size()), video_memory_.begin());
  const size_t shown = std::min<size_t>(count, kShownBytes);
  // Rows round up: 700 bytes stamp pixel rows 0..2.
  Changed(0, static_cast<int>((shown + kScreenWidth - 1) / kScreenWidth));
}

void Vga::PutCell(int column, int row, uint8_t character, uint8_t attribute) {
  if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return;
  text_[row * kTextColumns + column] = TextCell{character, attribute};
  if (mode_ == kVideoModeGraphics) {
    if (column >= kScreenWidth / 8) return;
    const uint8_t* glyph = &kFont8x8[character * 8];
    for (int y = 0; y < 8; ++y) {
      uint8_t* line = &video_memory_[(row * 8 + y) * kScreenWidth + column * 8];
      for (int x = 0; x < 8; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? attribute : 0;
    }
    Changed(row * 8, row * 8 + 8);
    return;
  }
  Changed();
}

void Vga::ScrollUp(uint8_t fill_attribute) {
  if (scroll_observer_) {
    // Called before the copy, so the observer sees the row about to leave.
    scroll_observer_(std::span<const TextCell, kTextColumns>(text_.data(), kTextColumns));
  }
  std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
  std::fill(text_.end() - kTextColumns, text_.end(), TextCell{' ', fill_attribute});
  if (mode_ == kVideoModeGraphics) {
    // One text row is eight pixel rows: the picture moves up 2560 bytes and the bottom eight pixel
    // rows take the fill attribute as palette index.
    std::memmove(video_memory_.data(), video_memory_.data() + 8 * kScreenWidth,
                 kShownBytes - 8 * kScreenWidth);
    std::memset(video_memory_.data() + kShownBytes - 8 * kScreenWidth, fill_attribute,
                8 * kScreenWidth);
    Changed(0, kScreenHeight);
    return;
  }
  Changed();
}

void Vga::ClearWindow(uint8_t fill_attribute) {
  if (clear_observer_) clear_observer_(text_);
  text_.fill(TextCell{' ', fill_attribute});
  if (mode_ == kVideoModeGraphics) {
    std::memset(video_memory_.data(), fill_attribute, kShownBytes);
    Changed(0, kScreenHeight);
    return;
  }
  Changed();
}

void Vga::SetCursor(int column, int row) {
  // An unchanged position leaves the generation alone.
  if (column == cursor_column_ && row == cursor_row_) return;
  cursor_column_ = column;
  cursor_row_ = row;
  Changed();
}

}  // namespace pc
