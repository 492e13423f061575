// The VGA: video memory, the 80 x 25 text cells, the 256-entry DAC and the
// BIOS cursor, with the video BIOS services the issue uses.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "pc/video_modes.h"

namespace pc {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kShownBytes = kScreenWidth * kScreenHeight;  // 64000
inline constexpr int kVideoMemoryBytes = 65536;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kDacEntries = 256;

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const TextCell&) const = default;
};

using VideoMemory = std::array<uint8_t, kVideoMemoryBytes>;
using TextCells = std::array<TextCell, kTextColumns * kTextRows>;
using DacEntries = std::array<uint8_t, kDacEntries * 3>;  // 6-bit red, green, blue

// The card's state is read freely and changed only through the operations
// below, each of which bumps `generation()` when what a monitor could show
// changed: a host that compares generations never misses a change.
class Vga {
 public:
  Vga();

  uint8_t mode() const { return mode_; }
  const VideoMemory& video_memory() const { return video_memory_; }
  const TextCells& text() const { return text_; }
  const DacEntries& dac() const { return dac_; }
  // 0-based, within the 80 x 25 window.
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  TextCell CellAt(int column, int row) const { return text_[row * kTextColumns + column]; }
  // Moves on every change that a monitor could show.
  uint64_t generation() const { return generation_; }
  // The generation at which a row of mode 13h's pixels (0..199) was last
  // written: a row stamped no later than a generation seen before is as it
  // was then, and needs no look.
  uint64_t row_generation(int row) const { return row_generation_[row]; }

  // Video BIOS mode set: clears the screen, loads the mode's standard colours
  // and puts the cursor at the top left.
  void SetMode(uint8_t new_mode);

  // DAC block load and read; entries past 255 are ignored. Components are
  // kept to their 6 bits, as the DAC does.
  void LoadDac(int first, int count, const uint8_t* data);
  void ReadDac(int first, int count, uint8_t* out) const;

  // One byte of mode-13h video memory; offsets past 65535 wrap as a 16-bit
  // offset into the segment would.
  void WriteVideoByte(uint32_t offset, uint8_t value);
  // A block copy into video memory from byte 0 on; at most 65536 bytes.
  void WriteVideoBlock(const uint8_t* data, size_t count);

  // Writes a character cell at a 0-based position of the 80 x 25 window. In
  // mode 13h the cell is the 8 x 8 glyph drawn opaque: set pixels take the
  // attribute as palette index, clear pixels index 0; cells in columns 40..79
  // lie off the 320-pixel screen and are not drawn.
  void PutCell(int column, int row, uint8_t character, uint8_t attribute);

  // Scrolls the whole window up one text row; the new bottom row takes the
  // attribute (blanks in mode 03h, palette index in mode 13h).
  void ScrollUp(uint8_t fill_attribute);

  // Watchers of text leaving the screen: the top row just before a scroll
  // pushes it off, and the whole window just before a clear wipes it. Only
  // watchers: the card works the same with or without them. The export keeps
  // the whole picture of an ANSI screen that scrolled by this way.
  using ScrollObserver = std::function<void(std::span<const TextCell, kTextColumns> row)>;
  using ClearObserver = std::function<void(const TextCells& cells)>;
  void SetScrollObserver(ScrollObserver observer) { scroll_observer_ = std::move(observer); }
  void SetClearObserver(ClearObserver observer) { clear_observer_ = std::move(observer); }

  // Clears the whole window with the attribute; the cursor stays.
  void ClearWindow(uint8_t fill_attribute);

  // Puts the BIOS cursor at a 0-based position of the window.
  void SetCursor(int column, int row);

 private:
  // What a monitor shows changed: the DAC, the cursor or the text only, or
  // also the pixel rows first_row..end_row-1.
  void Changed() { ++generation_; }
  void Changed(int first_row, int end_row) {
    ++generation_;
    std::fill(row_generation_.begin() + first_row, row_generation_.begin() + end_row, generation_);
  }

  uint8_t mode_ = kVideoModeText;
  VideoMemory video_memory_{};
  TextCells text_{};
  DacEntries dac_{};
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  uint64_t generation_ = 0;
  std::array<uint64_t, kScreenHeight> row_generation_{};
  ScrollObserver scroll_observer_;
  ClearObserver clear_observer_;
};

// The standard colours that a mode set loads into the DAC.
const DacEntries& DefaultGraphicsPalette();  // mode 13h
const DacEntries& DefaultTextPalette();      // mode 03h

// The attribute controller's palette registers after a text mode set: text
// colour k (0..15) is shown with DAC entry kTextColourToDac[k].
inline constexpr std::array<uint8_t, 16> kTextColourToDac = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

}  // namespace pc
