#include "host/sdl/display_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstring>

#include "host/child_process.h"

namespace host {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
::Window watched_window = 0;
XErrorHandler previous_error_handler = nullptr;
XIOErrorHandler previous_io_error_handler = nullptr;
std::atomic<bool> window_gone{false};

// Requests about the window when it no longer exists: it was destroyed.
// Anything else goes to the handler that was there before.
int KeepWindowErrors(Display* display, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && watched_window != 0 &&
      error->resourceid == watched_window) {
    window_gone = true;
    return 0;
  }
  return previous_error_handler ? previous_error_handler(display, error) : 0;
}

// The connection is gone (the display server ended, or killed this client):
// Xlib exits the program when this returns, so the child goes first.
int EndChildThenExit(Display* display) {
  KillRunningChildNow();
  return previous_io_error_handler ? previous_io_error_handler(display) : 0;
}
#endif

}  // namespace

void InstallDisplayErrorHandlers() {
#if defined(SDL_VIDEO_DRIVER_X11)
  previous_error_handler = XSetErrorHandler(KeepWindowErrors);
  previous_io_error_handler = XSetIOErrorHandler(EndChildThenExit);
#endif
}

void WatchDisplay() {
#if defined(SDL_VIDEO_DRIVER_X11)
  for (Uint32 id = 1; id < 64 && watched_window == 0; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window == nullptr) continue;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched_window = info.info.x11.window;
  }
  if (watched_window != 0) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

bool WindowGone(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg != nullptr &&
      event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x_event = event.syswm.msg->msg.x11.event;
    if (x_event.type == DestroyNotify && x_event.xdestroywindow.window == watched_window) {
      window_gone = true;
    }
  }
#else
  (void)event;
#endif
  return WindowGone();
}

bool WindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return window_gone;
#else
  return false;
#endif
}

}  // namespace host
