#include "host/change_tracker.h"

#include <algorithm>
#include <cstring>

#include "pc/scanout.h"

namespace host {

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
  if (changes.first >= changes.end) {
    changes.first = row;
    changes.end = row + 1;
    return;
  }
  changes.first = std::min(changes.first, row);
  changes.end = std::max(changes.end, row + 1);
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
  if (!valid_ || vga.mode() != mode_ || vga.dac() != dac_ || pointer_changed) {
    changes.everything = true;
  }
  const bool cursor_phase = pc::CursorBlinkVisible(now_ms);
  const bool text_phase = pc::TextBlinkVisible(now_ms);

  if (vga.mode() == kVideoModeGraphics) {
    for (int row = 0; row < pc::kScreenHeight; ++row) {
      const size_t at = static_cast<size_t>(row) * pc::kScreenWidth;
      if (std::memcmp(&vga.video_memory()[at], &pixels_[at], pc::kScreenWidth) == 0) continue;
      std::memcpy(&pixels_[at], &vga.video_memory()[at], pc::kScreenWidth);
      Include(changes, row);
    }
  } else {
    for (int row = 0; row < pc::kTextRows; ++row) {
      const size_t at = static_cast<size_t>(row) * pc::kTextColumns;
      if (std::equal(&vga.text()[at], &vga.text()[at] + pc::kTextColumns, &text_[at])) continue;
      std::copy(&vga.text()[at], &vga.text()[at] + pc::kTextColumns, &text_[at]);
      Include(changes, row);
    }
    // The cursor shows in its cell and blinks there.
    if (vga.cursor_column() != cursor_column_ || vga.cursor_row() != cursor_row_) {
      Include(changes, std::clamp(cursor_row_, 0, pc::kTextRows - 1));
      Include(changes, std::clamp(vga.cursor_row(), 0, pc::kTextRows - 1));
    } else if (cursor_phase != cursor_phase_) {
      Include(changes, std::clamp(vga.cursor_row(), 0, pc::kTextRows - 1));
    }
    // Cells with attribute bit 7 blink.
    if (text_phase != text_phase_) {
      for (int i = 0; i < pc::kTextColumns * pc::kTextRows; ++i) {
        if (vga.text()[i].attribute & 0x80) Include(changes, i / pc::kTextColumns);
      }
    }
  }

  valid_ = true;
  mode_ = vga.mode();
  dac_ = vga.dac();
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
