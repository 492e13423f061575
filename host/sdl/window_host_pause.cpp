// The window host paused (Alt+Pause): the program's thread stays here, so
// the machine does nothing and its clock stands still; the window is still
// moved, resized, redrawn and closed, and the window's own keys still work.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "host/sdl/display_watch.h"
#include "host/sdl/stop_signal.h"
#include "host/sdl/window_host.h"
#include "pc/machine.h"

namespace host {
namespace {

// With nothing happening, a paused window looks at its events this often
// (any event wakes it at once).
constexpr uint64_t kPausedSleepUs = 1000000;

}  // namespace

void WindowHost::StandStill(pc::Machine& machine) {
  const auto began = std::chrono::steady_clock::now();
  // The host clock as it stood: the picture shows this moment throughout.
  const uint64_t still_us = NowUs();
  const uint64_t frames_before = presenter_.frames_presented();
  const uint64_t sound_before = audio_.rendered_frames();
  standing_still_ = true;
  while (captures_.paused() && !closed_ && !StopSignalled() && !WindowGone()) {
    Block(kPausedSleepUs);
    const uint64_t now = NowUs();
    if (!looked_after_block_ && display_wait_.NeedsLook(now)) SDL_PumpEvents();
    display_wait_.Looked(now);
    looked_after_block_ = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      Handle(event, machine, false);
    }
    captures_.Tick(machine, NowUs());
    // Only a window that needs its picture again (resized, exposed) draws.
    presenter_.Redraw(machine, still_us);
  }
  standing_still_ = false;
  // The time paused is no part of the host clock.
  start_ += std::chrono::steady_clock::now() - began;
  schedule_.Break();
  if (std::getenv("TESSARON_STATS") != nullptr) {
    const auto paused_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - began)
                               .count();
    std::cerr << "tessaron: paused for " << paused_ms
              << " ms: " << presenter_.frames_presented() - frames_before
              << " frames presented and " << audio_.rendered_frames() - sound_before
              << " sound frames rendered meanwhile\n";
  }
}

}  // namespace host
