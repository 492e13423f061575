// Sleeping until the window's display connection has something for the
// program, and taking the window's events only when it has.
//
// SDL's event functions look at the display connection each time (on X11 a
// flush, a poll and some fifteen reads that find nothing), and SDL's own
// wait looks twice before and after it sleeps. A host that sleeps until the
// next blink of a cursor, or takes the events of the menu every 15 ms, pays
// that on every wake-up though nothing came. On X11 this sleeps in one poll
// of the connection and the stop signal's pipe, and tells whether SDL needs
// to look at all: when the connection has data or Xlib holds events, for a
// moment after anything came (SDL finishes focus changes a little after
// their events), and once a second in any case (SDL keeps the screen saver
// away while it looks). Elsewhere (Wayland, KMSDRM) it is SDL's own wait.
#pragma once

#include <SDL_video.h>

#include <cstdint>

namespace host {

class DisplayWait {
 public:
  explicit DisplayWait(SDL_Window* window);

  // Sleeps until the display sends something, a stop signal comes or `us`
  // have passed. Gives whether SDL looked at the connection meanwhile (its
  // own wait, where there is no connection of our own to sleep on).
  bool Sleep(uint64_t us);

  // Whether SDL should look at the display connection now.
  bool NeedsLook(uint64_t now_us);

  // SDL looked at the connection at `now_us`.
  void Looked(uint64_t now_us) { last_look_us_ = now_us; }

 private:
  void* display_ = nullptr;  // Xlib's Display, when the window is on X11
  int connection_ = -1;
  uint64_t last_look_us_ = 0;
  uint64_t last_news_us_ = 0;
  bool slept_through_ = false;
};

}  // namespace host
