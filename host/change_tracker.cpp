#include "host/change_tracker.h"

#include <algorithm>
#include <cstring>

#include "pc/scanout.h"

namespace host {
namespace {

uint64_t Word(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Where two rows of pixels (a multiple of eight bytes) differ, [first,
// end), found eight bytes at a time from both ends (the page's C library
// compares byte by byte, and the graphics screen is compared whenever it
// changed: every frame of the menu); empty when they do not.
std::pair<int, int> DifferingSpan(const uint8_t* a, const uint8_t* b, int size) {
  int first = 0;
  while (first < size && Word(a + first) == Word(b + first)) first += 8;
  if (first == size) return {0, 0};
  int end = size;
  while (Word(a + end - 8) == Word(b + end - 8)) end -= 8;
  while (a[first] == b[first]) ++first;
  while (a[end - 1] == b[end - 1]) --end;
  return {first, end};
}

}  // namespace

ScreenSignature SignatureAt(const pc::Vga& vga, const pc::MouseDriver& mouse, uint64_t now_ms) {
  ScreenSignature signature;
  signature.vga_generation = vga.generation();
  signature.mouse_generation = mouse.generation();
  if (vga.mode() == kVideoModeText) {
    signature.text_blink = pc::TextBlinkVisible(now_ms);
    signature.cursor_blink = pc::CursorBlinkVisible(now_ms);
  }
  return signature;
}

void ChangeTracker::Include(ScreenChanges& changes, int row) const {
  IncludeCell(changes, row, 0);
  changes.end_column = pc::kTextColumns;
}

void ChangeTracker::IncludeCell(ScreenChanges& changes, int row, int column) const {
  if (changes.first >= changes.end) {
    changes.first = row;
    changes.end = row + 1;
    changes.first_column = column;
    changes.end_column = column + 1;
    return;
  }
  changes.first = std::min(changes.first, row);
  changes.end = std::max(changes.end, row + 1);
  changes.first_column = std::min(changes.first_column, column);
  changes.end_column = std::max(changes.end_column, column + 1);
}

ScreenChanges ChangeTracker::Look(const pc::Vga& vga, const pc::MouseDriver& mouse,
                                  uint64_t now_ms) {
  ScreenChanges changes;
  const bool pointer_shown = mouse.PointerShown();
  const bool pointer_changed =
      (pointer_shown || pointer_shown_) &&
      (pointer_shown != pointer_shown_ || mouse.x() != pointer_x_ || mouse.y() != pointer_y_);
  // The pointer is the driver's drawing, of a size only the scan-out knows:
  // when it moves, the whole picture is taken again.
  // The VGA counts every change a monitor could show: when the count is
  // the same, its memory is too, and only the blink phases need a look (a
  // page waiting for a key, the cursor blinking).
  const bool vga_same = valid_ && vga.generation() == vga_generation_;
  if (!valid_ || (!vga_same && (vga.mode() != mode_ || vga.dac() != dac_)) || pointer_changed) {
    changes.everything = true;
  }
  const bool cursor_phase = pc::CursorBlinkVisible(now_ms);
  const bool text_phase = pc::TextBlinkVisible(now_ms);

  if (vga.mode() == kVideoModeGraphics) {
    for (int row = 0; row < pc::kScreenHeight && !vga_same; ++row) {
      // Rows not written since the last look are as they were.
      if (valid_ && vga.row_generation(row) <= vga_generation_) continue;
      const size_t at = static_cast<size_t>(row) * pc::kScreenWidth;
      const auto [first, end] =
          DifferingSpan(&vga.video_memory()[at], &pixels_[at], pc::kScreenWidth);
      if (first == end) continue;
      std::memcpy(&pixels_[at + first], &vga.video_memory()[at + first], end - first);
      IncludeCell(changes, row, first);
      changes.end_column = std::max(changes.end_column, end);
    }
  } else {
    for (int row = 0; row < pc::kTextRows && !vga_same; ++row) {
      const size_t at = static_cast<size_t>(row) * pc::kTextColumns;
      if (std::equal(&vga.text()[at], &vga.text()[at] + pc::kTextColumns, &text_[at])) continue;
      std::copy(&vga.text()[at], &vga.text()[at] + pc::kTextColumns, &text_[at]);
      Include(changes, row);
    }
    // The cursor shows in its cell and blinks there.
    const int old_row = std::clamp(cursor_row_, 0, pc::kTextRows - 1);
    const int old_column = std::clamp(cursor_column_, 0, pc::kTextColumns - 1);
    const int row = std::clamp(vga.cursor_row(), 0, pc::kTextRows - 1);
    const int column = std::clamp(vga.cursor_column(), 0, pc::kTextColumns - 1);
    if (vga.cursor_column() != cursor_column_ || vga.cursor_row() != cursor_row_) {
      IncludeCell(changes, old_row, old_column);
      IncludeCell(changes, row, column);
    } else if (cursor_phase != cursor_phase_) {
      IncludeCell(changes, row, column);
    }
    // Cells with attribute bit 7 blink.
    if (text_phase != text_phase_) {
      for (int i = 0; i < pc::kTextColumns * pc::kTextRows; ++i) {
        if (vga.text()[i].attribute & 0x80) Include(changes, i / pc::kTextColumns);
      }
    }
  }

  valid_ = true;
  vga_generation_ = vga.generation();
  mode_ = vga.mode();
  if (!vga_same) dac_ = vga.dac();
  cursor_column_ = vga.cursor_column();
  cursor_row_ = vga.cursor_row();
  cursor_phase_ = cursor_phase;
  text_phase_ = text_phase;
  pointer_shown_ = pointer_shown;
  pointer_x_ = mouse.x();
  pointer_y_ = mouse.y();
  return changes;
}

}  // namespace host
