// Small parts of the window's surface sent to the X server as plain image
// requests, without waiting for the server.
//
// SDL sends its window surface through shared memory and then waits for the
// server to answer (XSync): the server reads the pixels from that memory
// later, so the program may not draw into it before the answer. Each frame
// then costs a round trip: the program sleeps until the server has run and
// wakes again. For a blinking cursor or the menu's arrow, a few thousand
// bytes, that is most of what a frame costs. Sent in the request itself
// (XPutImage) the pixels are copied on the way out, so nothing needs to be
// waited for: one write, and the program sleeps on. Large parts (a page, a
// fade) still go SDL's way, where shared memory saves copying them.
#pragma once

#include <SDL_rect.h>
#include <SDL_surface.h>
#include <SDL_video.h>

#include <memory>

namespace host {

class X11RectSender {
 public:
  // Nothing unless the window is on X11 and its surface's pixels are the
  // server's (0x00RRGGBB in 32 bits, a depth of 24).
  static std::unique_ptr<X11RectSender> ForWindow(SDL_Window* window);
  ~X11RectSender();
  X11RectSender(const X11RectSender&) = delete;
  X11RectSender& operator=(const X11RectSender&) = delete;

  // Sends `rect` of `surface` (the window's) when it is small enough; false
  // when it is not, or the surface is not one this can send, and SDL's way
  // is the one.
  bool Send(SDL_Surface* surface, const SDL_Rect& rect);

 private:
  X11RectSender() = default;

  void* display_ = nullptr;  // Xlib's Display
  unsigned long window_ = 0;
  void* gc_ = nullptr;
};

}  // namespace host
