/*
 * Turns the host's clock into intro steps and wake-up times: CatchUp makes the steps that are due,
 * Shown records when the display can next take a frame, and WakeUs weighs the two.
 */
#include "intro/src/pacer.h"

#include <algorithm>

namespace intro {

void Pacer::CatchUp(Intro& intro, uint64_t elapsed_us) {
  // At 70 steps a second, 20000 us gives 20000 * 70 / 1000000 = 1 step due.
  const uint64_t due = elapsed_us * kFramesPerSecond / 1000000;
  for (int n = 0; steps_done_ < due && n < kCatchUpSteps && !intro.Finished(); ++n) {
    intro.Step();
    ++steps_done_;
    stale_ = true;
  }
  steps_done_ = std::max(steps_done_, due);
}

void Pacer::Shown(uint64_t elapsed_us, uint64_t interval_us) {
  next_show_us_ = elapsed_us + interval_us;
  stale_ = false;
}

uint64_t Pacer::WakeUs() const {
  // After two steps, step 2 falls at 2 * 1000000 / 70 = 28571 us.
  const uint64_t next_step_us = (steps_done_ + 1) * 1000000 / kFramesPerSecond;
  return stale_ ? next_show_us_ : std::max(next_step_us, next_show_us_);
}

}  // namespace intro
