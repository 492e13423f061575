#include "host/sdl/display_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include "host/sdl/stop_signal.h"

namespace host {
namespace {

// SDL looks at the connection at least this often, though nothing came.
constexpr uint64_t kLookIntervalUs = 1000000;
// After the display sent something SDL looks at every chance this long:
// a focus change takes effect in a look some 200 ms after its event.
constexpr uint64_t kAfterNewsUs = 500000;

}  // namespace

DisplayWait::DisplayWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
    connection_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool DisplayWait::Sleep(uint64_t us) {
  slept_through_ = false;
  if (display_ == nullptr) {
    // Rounded up: the wake-up never comes before it is needed.
    SDL_WaitEventTimeout(nullptr, static_cast<int>((us + 999) / 1000));
    return true;
  }
#if defined(SDL_VIDEO_DRIVER_X11)
  // Sends what Xlib holds back and reads what came already: events read
  // during an earlier reply wait in Xlib, where a poll would not see them.
  if (XEventsQueued(static_cast<Display*>(display_), QueuedAfterFlush) > 0) return false;
  pollfd fds[2] = {{connection_, POLLIN, 0}, {StopSignalFd(), POLLIN, 0}};
  const int count = fds[1].fd >= 0 ? 2 : 1;
  const int timeout_ms = static_cast<int>((us + 999) / 1000);
  // A signal ends the poll with EINTR; the caller looks at the note.
  slept_through_ = poll(fds, count, timeout_ms) == 0;
#endif
  return false;
}

bool DisplayWait::NeedsLook(uint64_t now_us) {
  if (display_ == nullptr) return true;
  bool news = false;
  // Slept to the end with nothing on the connection, and Xlib held nothing
  // before: nothing to read (what comes now is read before the next sleep).
  const bool quiet = slept_through_;
  slept_through_ = false;
  if (quiet && now_us - last_news_us_ >= kAfterNewsUs && now_us - last_look_us_ < kLookIntervalUs) {
    return false;
  }
#if defined(SDL_VIDEO_DRIVER_X11)
  // One read that finds nothing, where SDL's look makes some fifteen.
  // A broken connection ends the program in Xlib's error handler here.
  news = XEventsQueued(static_cast<Display*>(display_), QueuedAfterReading) > 0;
#endif
  if (news) last_news_us_ = now_us;
  return news || now_us - last_news_us_ < kAfterNewsUs || now_us - last_look_us_ >= kLookIntervalUs;
}

}  // namespace host
