// What a host does inside one of the program's waits, step by step: sleep
// until a frame is due and show it, sleep to the deadline, or end the wait
// (early, when a short wait would only let the program draw a picture no
// frame shows). The window and the page both ask it; each keeps only its way
// of sleeping (the window sleeps precisely or blocks on its event queue, the
// page suspends the program on a timer). Where their ways of sleeping make
// them decide differently, WaitRules says how; the deadline itself comes
// from the running schedule (host/wait_schedule.h).
#pragma once

#include <algorithm>
#include <cstdint>

namespace host {

// A wait no longer than this (the menu's 10 ms steps, under one frame of
// the display) may end before its deadline, by at most this much, when the
// display would show nothing before the deadline: the picture the program
// draws next replaces the one it drew before the wait before any frame
// could show it, so waking up at the deadline would only let the program
// draw again. The host then sleeps once per frame the display shows rather
// than once per wait, and each frame still shows what the program drew for
// that moment: the frame due during a wait shows the picture of that wait.
inline constexpr uint64_t kRunAheadUs = 16000;
// A frame that falls due less than this before a longer wait ends is shown
// at the wait's end (or the next wait or poll) rather than waking up for it.
inline constexpr uint64_t kFrameSlackUs = 8000;

// How a host's way of sleeping shapes its waits.
struct WaitRules {
  // A frame that falls due this little after a short wait's deadline is
  // waited for and shown with that wait's picture; and a frame due before
  // the deadline is shown at the deadline rather than when it falls due
  // (the page: a wake-up costs more than the step, and a timer that comes a
  // few milliseconds late still shows a frame at every other menu step).
  // 0: a frame due before a short wait's deadline is shown when it falls
  // due, and the program then goes on (the window).
  uint64_t late_frame_us = 0;
  // The last this much of a longer wait is slept in one piece, precisely,
  // and the wait ends with it; what comes meanwhile is taken when the
  // program looks (the window). 0: every sleep ends in a look (the page).
  uint64_t precise_tail_us = 0;
};

// The window: precise sleeps, and a blocking sleep on its event queue.
inline constexpr WaitRules kWindowWaitRules{0, 20000};
// The page: timers only, each of which lets the page have its turn.
inline constexpr WaitRules kPageWaitRules{5000, 0};

struct WaitStep {
  enum class Kind {
    kEnd,        // the wait is over: the program goes on
    kSleep,      // sleep `us`, then look at the screen (a frame may be due)
    kBlock,      // sleep at most `us`, woken by input, then take the input
    kSleepToEnd  // sleep `us` precisely to the deadline; then the wait is over
  };
  Kind kind = Kind::kEnd;
  uint64_t us = 0;
  bool operator==(const WaitStep&) const = default;
};

// Where a wait stands when the host asks what to do next.
struct WaitMoment {
  uint64_t now_us = 0;
  uint64_t deadline_us = 0;
  // The wait's length as the program asked for it.
  uint64_t wait_us = 0;
  // How long until a frame can be due (the monitor's idle time, unbounded).
  uint64_t frame_in_us = 0;
  // Whether the host has had its turn (the page's events and audio) during
  // this wait, or recently enough; a host that is served by every look, as
  // the window is, says true.
  bool served = true;
};

inline WaitStep PlanWaitStep(const WaitRules& rules, const WaitMoment& at) {
  using Kind = WaitStep::Kind;
  if (at.now_us >= at.deadline_us && at.served) return {Kind::kEnd, 0};
  const uint64_t remaining = at.deadline_us > at.now_us ? at.deadline_us - at.now_us : 0;
  if (at.wait_us <= kRunAheadUs) {
    if (rules.late_frame_us > 0) {
      const uint64_t due = std::min(at.frame_in_us, remaining + rules.late_frame_us);
      // A frame (or a blink) falls due by the deadline: shown then.
      if (due < remaining + rules.late_frame_us) return {Kind::kSleep, std::max(due, remaining)};
      if (remaining > kRunAheadUs) return {Kind::kSleep, remaining - kRunAheadUs};
      // No frame before the deadline, which is near: the program goes on.
      if (at.served) return {Kind::kEnd, 0};
      return {Kind::kSleep, remaining};
    }
    const uint64_t wake = std::min(at.frame_in_us, remaining);
    // No frame before the deadline, which is near: the program goes on.
    if (wake >= remaining && remaining <= kRunAheadUs) return {Kind::kEnd, 0};
    // Until the frame is due (it is shown), or the deadline comes near.
    return {Kind::kSleep, wake < remaining ? wake : remaining - kRunAheadUs};
  }
  const uint64_t wake = std::min(at.frame_in_us, remaining);
  if (rules.precise_tail_us == 0) {
    return {Kind::kSleep, wake + kFrameSlackUs < remaining ? wake : remaining};
  }
  if (wake + kFrameSlackUs < remaining) return {Kind::kBlock, wake};
  if (remaining <= rules.precise_tail_us) return {Kind::kSleepToEnd, remaining};
  return {Kind::kBlock, remaining - rules.precise_tail_us / 2};  // the rest is slept precisely
}

}  // namespace host
