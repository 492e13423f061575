// The monitor's side of presenting, the same for the window and the page:
// whether a frame is due (something visible changed and the display's rate
// lets it through), how long a host may sleep before one can be, and which
// rows of the picture to draw again. A host draws only when a frame is due
// and sleeps until the next change it can foresee (a frame held back, the
// next blink of the text mode) instead of waking to look.
#pragma once

#include <cstdint>

#include "host/change_tracker.h"
#include "pc/machine.h"
#include "pc/scanout.h"

namespace host {

// Rows of the monitor's picture (pixel rows of pc::Frame), [first, end).
struct FrameRows {
  int first = 0;
  int end = 0;
  bool empty() const { return first >= end; }
};

class Monitor {
 public:
  // How often a frame can be shown: the display's refresh.
  void set_frame_interval_us(uint64_t interval_us) { frame_interval_us_ = interval_us; }

  // Whether the monitor shows something other than the last picture taken
  // (always before the first).
  bool Changed(const pc::Machine& machine, uint64_t now_ms) const;

  // How long a host may sleep before a frame can be due if nothing else
  // happens, at most `limit_us`: with `pending` (a frame waits to be shown)
  // until the display's rate lets it through, otherwise until the next
  // blink of the text mode.
  uint64_t IdleTimeUs(bool pending, const pc::Vga& vga, uint64_t now_us, uint64_t limit_us) const;
  uint64_t IdleTimeUs(const pc::Machine& machine, uint64_t now_us, uint64_t limit_us) const {
    return IdleTimeUs(Changed(machine, now_us / 1000), machine.vga, now_us, limit_us);
  }

  // Whether the display's rate lets a frame through at `now_us`.
  bool Ready(uint64_t now_us) const { return now_us >= next_frame_us_; }

  // Takes the picture at `now_ms`: scans the rows that changed since the
  // last take into `frame` (all of them at the first) and gives them; none
  // when the change does not show (the mouse moved under a hidden pointer,
  // a blink phase with nothing blinking).
  FrameRows Take(const pc::Machine& machine, uint64_t now_ms, pc::Frame& frame);

  // A frame was shown at `now_us`: the next waits for the display.
  void Shown(uint64_t now_us) { next_frame_us_ = now_us + frame_interval_us_; }

  // Something else covered the picture (the page's intro): the next take
  // is the whole picture again.
  void Forget();

 private:
  ChangeTracker changes_;
  ScreenSignature taken_;
  bool anything_taken_ = false;
  uint64_t frame_interval_us_ = 16667;
  uint64_t next_frame_us_ = 0;
};

}  // namespace host
