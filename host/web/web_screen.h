// What the page shows: the VGA monitor's picture, sent to the page's canvas
// only when something visible changed, and then only the rows that did
// (found by the change tracker the window host uses too), at most at the
// display's rate. The page scales it (page/page.js).
#pragma once

#include <cstdint>
#include <vector>

#include "host/change_tracker.h"
#include "intro/src/intro.h"
#include "pc/machine.h"
#include "pc/scanout.h"

namespace host {

class WebScreen {
 public:
  // Sends what the monitor shows at `now_us` (host clock) if it changed and
  // a frame is due.
  void Update(const pc::Machine& machine, uint64_t now_us);

  // How long until Update has something to do if nothing else happens: a
  // frame held back by the display's rate, or the next blink of the text
  // mode. At most `limit_us`.
  uint64_t IdleTimeUs(const pc::Machine& machine, uint64_t now_us, uint64_t limit_us) const;

  // A frame of the intro, in the VGA's 320 x 200 shape; the monitor's
  // picture is sent whole again at the next Update.
  void ShowIntro(const intro::Frame& frame, const intro::Palette& palette);

  uint64_t frames_sent() const { return frames_sent_; }

 private:
  bool Due(const pc::Machine& machine, uint64_t now_ms) const;
  void Send(int width, int height, int first_row, int end_row);

  ChangeTracker changes_;
  pc::Frame frame_;
  std::vector<uint8_t> rgba_;
  ScreenSignature shown_;
  bool anything_shown_ = false;
  uint64_t next_frame_us_ = 0;
  uint64_t frames_sent_ = 0;
};

}  // namespace host
