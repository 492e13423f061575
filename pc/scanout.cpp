/*
 * Turns the VGA state into a Frame's pixels: ScanOutCells clamps the requested band and hands it
 * to the graphics or text painter by mode, and ScanOut and ScanOutRows are wider calls of it. Mode
 * 13h maps each video byte through the 256 DAC colours, cached in the Frame until the DAC changes;
 * text mode draws 9 x 16 cells from the 8 x 16 font with attribute colours. Both paint the mouse
 * pointer over the band, and the blink phases come from a 70 Hz frame count derived from the clock
 * in milliseconds.
 */
#include "pc/scanout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "pc/fonts.h"

namespace pc {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;

// The driver's graphics pointer: an arrow, 1 = white (index 15), 2 = black
// outline (index 0), drawn with its tip at the pointer position.
constexpr const char* kArrow[] = {
    "2",        "22",        "212",       "2112",       "21112",   "211112",
    "2111112",  "21111112",  "211111112", "2111112222", "2112112", "212 2112",
    "22  2112", "2    2112", "     2112", "      22",
};

// Whole 70 Hz frames elapsed by now_ms: 1000 ms gives 70, 15 ms gives 1.
uint64_t Frames70Hz(uint64_t now_ms) { return now_ms * 70 / 1000; }

void ScanOutGraphics(const Vga& vga, const MouseDriver& mouse, int first_row, int end_row,
                     int first_column, int end_column, Frame& frame) {
  frame.width = kScreenWidth;
  frame.height = kScreenHeight;
  frame.pixels.resize(kShownBytes);
  // The 256 colours are rebuilt only when the DAC differs from the copy taken at the last rebuild.
  if (!frame.colours_known || frame.colours_of != vga.dac()) {
    for (int i = 0; i < kDacEntries; ++i) {
      frame.colours[i] = DacColour(vga, static_cast<uint8_t>(i));
    }
    frame.colours_of = vga.dac();
    frame.colours_known = true;
  }
  const auto& colours = frame.colours;
  for (int row = first_row; row < end_row; ++row) {
    const int at = row * kScreenWidth;
    for (int i = at + first_column; i < at + end_column; ++i) {
      frame.pixels[i] = colours[vga.video_memory()[i]];
    }
  }
  if (!mouse.PointerShown()) return;
  // The driver's x runs 0..639, two units per pixel column, so 639 lands on column 319.
  const int tip_x = mouse.x() / 2;
  const int tip_y = mouse.y();
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; kArrow[row][column] != '\0'; ++column) {
      const char dot = kArrow[row][column];
      const int x = tip_x + column;
      const int y = tip_y + row;
      // Blanks are transparent; dots past the right edge or outside the requested rows are
      // skipped, so a band redraw writes nothing beyond its rows.
      if (dot == ' ' || x >= kScreenWidth || y < first_row || y >= end_row) continue;
      frame.pixels[y * kScreenWidth + x] = colours[dot == '1' ? 15 : 0];
    }
  }
}

void ScanOutText(const Vga& vga, const MouseDriver& mouse, uint64_t now_ms, int first_row,
                 int end_row, int first_column, int end_column, Frame& frame) {
  frame.width = kTextColumns * kCellWidth;
  frame.height = kTextRows * kCellHeight;
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  const bool blink_on = TextBlinkVisible(now_ms);
  const bool cursor_on = CursorBlinkVisible(now_ms);
  // Text cells are 8 x 8 units of the driver's coordinates: x 639, y 199 is column 79, row 24.
  const int pointer_cell =
      mouse.PointerShown() ? (mouse.y() / 8) * kTextColumns + mouse.x() / 8 : -1;
  // The sixteen text colours as the DAC shows them, looked up once.
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = DacColour(vga, kTextColourToDac[i]);
  // Rounds the end up to whole character rows: end_row 17 gives 2, so rows 0 and 1 are drawn.
  const int last_cell_row = (end_row + kCellHeight - 1) / kCellHeight;
  for (int row = first_row / kCellHeight; row < last_cell_row; ++row) {
    for (int column = first_column; column < end_column; ++column) {
      const int cell_index = row * kTextColumns + column;
      const TextCell cell = vga.text()[cell_index];
      uint8_t attribute = cell.attribute;
      // The driver's text pointer inverts the cell it stands on.
      if (cell_index == pointer_cell) attribute ^= 0x77;
      // A blinking cell shows only its background during the off phase.
      const bool hidden = (attribute & 0x80) && !blink_on;
      // Background and foreground, picked by a bit of the glyph.
      const uint32_t pen[2] = {colours[(attribute >> 4) & 0x07], colours[attribute & 0x0F]};
      const bool line_graphics = cell.character >= 0xC0 && cell.character <= 0xDF;
      const bool cursor_here =
          cursor_on && column == vga.cursor_column() && row == vga.cursor_row();
      const uint8_t* glyph = &kFont8x16[cell.character * kCellHeight];
      uint32_t* out = &frame.pixels[(row * kCellHeight) * frame.width + column * kCellWidth];
      for (int y = 0; y < kCellHeight; ++y, out += frame.width) {
        const bool cursor_line = cursor_here && (y == 13 || y == 14);
        const unsigned bits = cursor_line ? 0xFFu : hidden ? 0u : glyph[y];
        for (int x = 0; x < 8; ++x) out[x] = pen[(bits >> (7 - x)) & 1];
        // For line graphics the ninth column repeats bit 0, so horizontal lines join across cells.
        const bool ninth = line_graphics ? (bits & 1) != 0 : cursor_line;
        out[8] = pen[ninth ? 1 : 0];
      }
    }
  }
}

}  // namespace

uint32_t DacColour(const Vga& vga, uint8_t index) {
  const uint8_t* entry = &vga.dac()[index * 3];
  return (uint32_t{Expand6(entry[0])} << 16) | (uint32_t{Expand6(entry[1])} << 8) |
         Expand6(entry[2]);
}

// Blinking text changes every 16 frames, about 229 ms, the cursor every 8.
bool TextBlinkVisible(uint64_t now_ms) { return (Frames70Hz(now_ms) / 16) % 2 == 0; }
bool CursorBlinkVisible(uint64_t now_ms) { return (Frames70Hz(now_ms) / 8) % 2 == 0; }

std::optional<uint64_t> NextBlinkChangeMs(const Vga& vga, uint64_t now_ms) {
  if (vga.mode() != kVideoModeText) return std::nullopt;
  // The cursor changes every 8 frames and blinking text every 16, so the
  // cursor's steps are all the moments at which text mode changes by itself.
  const uint64_t next_step = (Frames70Hz(now_ms) / 8 + 1) * 8;
  // Rounds up to the first whole millisecond that reaches the next step: at now_ms 100, frame 7,
  // the next step is frame 8 and the result is 115, where Frames70Hz first gives 8.
  return (next_step * 1000 + 69) / 70;
}

void ScanOut(const Vga& vga, const MouseDriver& mouse, uint64_t now_ms, Frame& frame) {
  ScanOutRows(vga, mouse, now_ms, 0, kTextRows * kCellHeight, frame);
}

void ScanOutRows(const Vga& vga, const MouseDriver& mouse, uint64_t now_ms, int first_row,
                 int end_row, Frame& frame) {
  const int columns = vga.mode() == kVideoModeGraphics ? kScreenWidth : kTextColumns;
  ScanOutCells(vga, mouse, now_ms, first_row, end_row, 0, columns, frame);
}

void ScanOutCells(const Vga& vga, const MouseDriver& mouse, uint64_t now_ms, int first_row,
                  int end_row, int first_column, int end_column, Frame& frame) {
  // Only first_row is floored at 0 here; the end and column bounds are clipped to the mode's size
  // in each branch.
  first_row = std::max(first_row, 0);
  if (vga.mode() == kVideoModeGraphics) {
    ScanOutGraphics(vga, mouse, first_row, std::min(end_row, kScreenHeight),
                    std::max(first_column, 0), std::min(end_column, kScreenWidth), frame);
  } else {
    ScanOutText(vga, mouse, now_ms, first_row, std::min(end_row, kTextRows * kCellHeight),
                std::max(first_column, 0), std::min(end_column, kTextColumns), frame);
  }
}

}  // namespace pc
