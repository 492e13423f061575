/*
 * Decides when a host must present and what it redraws. A signature of the last picture taken
 * tells Changed whether anything differs. A ChangeTracker supplies the changed screen rows and
 * columns, which Take scales to frame pixel rows and scans out. Shown and Ready pace frames to the
 * display interval.
 */
#include "host/monitor.h"

#include <algorithm>

namespace host {

bool Monitor::Changed(const pc::Machine& machine, uint64_t now_ms) const {
  return !anything_taken_ || !(SignatureAt(machine.vga, machine.mouse, now_ms) == taken_);
}

uint64_t Monitor::IdleTimeUs(bool pending, const pc::Vga& vga, uint64_t now_us,
                             uint64_t limit_us) const {
  uint64_t wait_us = limit_us;
  if (pending) {
    // A waiting frame is held only until the display's rate lets it through, and blinks do not
    // matter meanwhile.
    wait_us = next_frame_us_ > now_us ? next_frame_us_ - now_us : 0;
  } else if (const auto blink_ms = pc::NextBlinkChangeMs(vga, now_us / 1000)) {
    // The blink may fall within the millisecond that has begun already.
    wait_us = *blink_ms * 1000 > now_us ? *blink_ms * 1000 - now_us : 0;
  }
  return std::min(wait_us, limit_us);
}

FrameRows Monitor::Take(const pc::Machine& machine, uint64_t now_ms, pc::Frame& frame) {
  // The changes are looked at before taken_ is replaced, so they are measured against the previous
  // take.
  const ScreenChanges changes = changes_.Look(machine.vga, machine.mouse, now_ms);
  taken_ = SignatureAt(machine.vga, machine.mouse, now_ms);
  anything_taken_ = true;
  if (changes.everything) {
    pc::ScanOut(machine.vga, machine.mouse, now_ms, frame);
    return {0, frame.height};
  }
  if (changes.none()) return {};
  // Screen rows to frame rows: a text row is a whole number of pixel rows.
  const int screen_rows = machine.vga.mode() == kVideoModeText ? pc::kTextRows : pc::kScreenHeight;
  // For example, a 400-row frame over 25 screen rows gives 16, so changed rows 3 to 5 redraw pixel
  // rows 48 to 80.
  const int per_row = frame.height / screen_rows;
  const FrameRows rows{changes.first * per_row, changes.end * per_row};
  pc::ScanOutCells(machine.vga, machine.mouse, now_ms, rows.first, rows.end, changes.first_column,
                   changes.end_column, frame);
  return rows;
}

void Monitor::Forget() {
  // Clearing anything_taken_ makes Changed report a change until the next Take.
  changes_ = ChangeTracker{};
  anything_taken_ = false;
}

}  // namespace host
