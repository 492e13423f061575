// The intro's pace in real time, the same in the window and on the page:
// 70 steps a second from its start, a frame shown at most once a refresh of
// the display, and the host asleep in between. Times are microseconds since
// the intro started; the host reads its clock and passes them in.
#pragma once

#include <cstdint>

#include "intro/src/intro.h"

namespace intro {

class Pacer {
 public:
  // The key or click that chose the intro in the magazine may still be on
  // its way when the intro starts: input this early does not end it.
  static constexpr uint64_t kDeafUs = 250000;
  // After a stall (a dragged window, a busy machine) this many steps are
  // caught up at most; the rest are let go rather than raced through.
  static constexpr int kCatchUpSteps = 8;

  // Whether a key or click at `elapsed_us` ends the intro.
  static bool Hears(uint64_t elapsed_us) { return elapsed_us >= kDeafUs; }

  // Steps `intro` to where it should be at `elapsed_us`.
  void CatchUp(Intro& intro, uint64_t elapsed_us);

  // The picture must be shown again (the window was resized or exposed).
  void Stale() { stale_ = true; }
  // Whether to show a frame at `elapsed_us`: there is a new one and the
  // display has shown the last.
  bool FrameDue(uint64_t elapsed_us) const { return stale_ && elapsed_us >= next_show_us_; }
  // A frame was shown at `elapsed_us`; the display shows one every
  // `interval_us`.
  void Shown(uint64_t elapsed_us, uint64_t interval_us);

  // When to wake next: when the display can show a frame and a step not
  // yet shown is due by then. A step between two frames the display shows
  // is never seen on its own, so it waits for the frame that shows it
  // (CatchUp makes it then): one wake-up a frame rather than one a step
  // and one a frame.
  uint64_t WakeUs() const;

 private:
  uint64_t steps_done_ = 0;
  uint64_t next_show_us_ = 0;
  bool stale_ = true;  // the host does not show the latest frame
};

}  // namespace intro
