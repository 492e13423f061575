// When the program's waits end in the window and in the page: a running
// deadline. Each wait ends exactly its length after the last one ended, however
// long the program worked in between or a wake-up came late, so the program
// keeps time as it did on the PC and lateness is made up by the next waits. It
// never runs ahead of real time: a wait called past its deadline ends at once.
// After something outside the program's timing (a key wait, a child program) or
// a stall longer than the catch-up limit, the schedule starts afresh from the
// moment of the call rather than race through the gap.
#pragma once

#include <cstdint>

namespace host {

class WaitSchedule {
 public:
  // A stall longer than this (a dragged window, a stalled machine) is let go.
  static constexpr uint64_t kCatchUpLimitUs = 100000;

  // The end of a wait of `ms` called at `now_us` (microseconds of the host
  // clock, whose 0 the schedule starts from).
  uint64_t Next(uint64_t now_us, uint32_t ms) {
    if (!on_schedule_ || now_us > deadline_us_ + kCatchUpLimitUs) deadline_us_ = now_us;
    deadline_us_ += uint64_t{ms} * 1000;
    on_schedule_ = true;
    return deadline_us_;
  }

  // The program waited for something else meanwhile: the next wait starts
  // from its call.
  void Break() { on_schedule_ = false; }

 private:
  uint64_t deadline_us_ = 0;
  bool on_schedule_ = true;
};

}  // namespace host
