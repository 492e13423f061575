// Which rows of the monitor's picture can have changed since the last look,
// read from the VGA's state (video memory, text cells, DAC, cursor, blink
// phases, mouse pointer). Finding them costs a few comparisons of the VGA's
// own bytes; only those rows are then scanned out, scaled and sent to the
// display, which keeps a moving arrow or a blinking cursor nearly free.
#pragma once

#include <array>
#include <cstdint>

#include "pc/mouse.h"
#include "pc/vga.h"

namespace host {

struct ScreenChanges {
  bool everything = false;
  // Rows of the screen, [first, end): pixel rows in mode 13h, character
  // rows in text mode.
  int first = 0;
  int end = 0;
  // The columns within those rows that changed, [first_column,
  // end_column): pixel columns in mode 13h; character columns in text
  // mode, every one unless only cursor cells changed.
  int first_column = 0;
  int end_column = 0;
  bool none() const { return !everything && first >= end; }
};

// What decides whether the monitor shows something new at a moment: the
// VGA's and the mouse driver's generations and, in text mode, the blink
// phases. A host presents a frame only when it differs from the last shown.
struct ScreenSignature {
  uint64_t vga_generation = 0;
  uint64_t mouse_generation = 0;
  bool text_blink = false;
  bool cursor_blink = false;
  bool operator==(const ScreenSignature&) const = default;
};
ScreenSignature SignatureAt(const pc::Vga& vga, const pc::MouseDriver& mouse, uint64_t now_ms);

class ChangeTracker {
 public:
  // What changed since the previous call (everything at the first one, and
  // after a mode change, a DAC load or a move of the mouse pointer).
  ScreenChanges Look(const pc::Vga& vga, const pc::MouseDriver& mouse, uint64_t now_ms);

 private:
  // A whole row changed; or one cell of text mode, or pixel of mode 13h.
  void Include(ScreenChanges& changes, int row) const;
  void IncludeCell(ScreenChanges& changes, int row, int column) const;

  bool valid_ = false;
  uint64_t vga_generation_ = 0;
  uint8_t mode_ = 0;
  std::array<uint8_t, pc::kDacEntries * 3> dac_{};
  std::array<uint8_t, pc::kShownBytes> pixels_{};
  std::array<pc::TextCell, pc::kTextColumns * pc::kTextRows> text_{};
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  bool cursor_phase_ = false;
  bool text_phase_ = false;
  bool pointer_shown_ = false;
  int pointer_x_ = 0;
  int pointer_y_ = 0;
};

}  // namespace host
