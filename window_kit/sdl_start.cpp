#include "window_kit/sdl_start.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "window_kit/session_bus.h"

namespace host {
namespace {

// Left alone, SDL falls back to drawing off screen when there is no
// display, and a program would run unseen; it should give up at once
// instead. A driver named by the user in SDL_VIDEODRIVER is used as it
// stands.
void ChooseVideoDrivers() {
#if defined(__unix__) && !defined(__APPLE__)
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return;
  std::string drivers = "x11";
  // Wayland needs its runtime folder or a full socket path; trying it
  // without them only adds a complaint on stderr.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  if ((runtime != nullptr && *runtime != '\0') || (socket != nullptr && socket[0] == '/')) {
    drivers += ",wayland";
  }
  drivers += ",KMSDRM";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
}

// Drivers that draw nowhere count as a display only when asked for by name.
bool RealDisplay() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  const bool nowhere = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  return !nowhere || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// SDL opens an X input method as it starts, and Xlib's own method then
// reads the locale's compose table: for C.UTF-8 and most UTF-8 locales half
// a megabyte, parsed a character at a time, some 20 ms of CPU at every start
// (a third of the start's CPU). The magazine and the intro read keys as keys
// and take no text, so the table is never used: Xlib gets an empty one while
// SDL starts, and afterwards the environment is as it was, so that a child
// program sees the reader's own.
class NoComposeTable {
 public:
  NoComposeTable() {
    if (const char* file = std::getenv("XCOMPOSEFILE")) saved_ = file;
    setenv("XCOMPOSEFILE", "/dev/null", 1);
  }
  ~NoComposeTable() {
    if (saved_) {
      setenv("XCOMPOSEFILE", saved_->c_str(), 1);
    } else {
      unsetenv("XCOMPOSEFILE");
    }
  }
  NoComposeTable(const NoComposeTable&) = delete;
  NoComposeTable& operator=(const NoComposeTable&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace

bool StartVideo(std::string& error) {
  ChooseVideoDrivers();
  // The window's own surface stays in memory shared with the display server
  // instead of going through OpenGL: a frame is mostly a thin band of rows,
  // and without a GPU the OpenGL path costs many times more. (The
  // environment variable SDL_FRAMEBUFFER_ACCELERATION still decides.)
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SkipSessionBusLaunch();
  // A display server that is named but busy (just started, or loaded) may
  // refuse a first connection: a few tries before giving up.
  int init = 0;
  {
    NoComposeTable no_compose_table;
    init = SDL_Init(SDL_INIT_VIDEO);
    for (int attempt = 1; init != 0 && std::getenv("DISPLAY") != nullptr && attempt < 5;
         ++attempt) {
      SDL_Delay(200);
      init = SDL_Init(SDL_INIT_VIDEO);
    }
  }
  if (init != 0) {
    error = SDL_GetError();
    return false;
  }
  if (!RealDisplay()) {
    error = std::string("no display, only the ") + SDL_GetCurrentVideoDriver() + " driver";
    SDL_Quit();
    return false;
  }
  return true;
}

}  // namespace host
