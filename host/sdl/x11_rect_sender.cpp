#include "host/sdl/x11_rect_sender.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace host {
namespace {

// Up to this many bytes a part goes in the request: about a tenth of a
// 640 x 480 window. Copying more through the connection costs more than the
// round trip it saves.
constexpr int kMostBytes = 128 * 1024;

}  // namespace

std::unique_ptr<X11RectSender> X11RectSender::ForWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return nullptr;
  const Visual* visual = attributes.visual;
  if (attributes.depth != 24 || visual == nullptr || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF) {
    return nullptr;
  }
  std::unique_ptr<X11RectSender> sender(new X11RectSender());
  sender->display_ = display;
  sender->window_ = info.info.x11.window;
  sender->gc_ = XCreateGC(display, info.info.x11.window, 0, nullptr);
  if (sender->gc_ == nullptr) return nullptr;
  return sender;
#else
  (void)window;
  return nullptr;
#endif
}

X11RectSender::~X11RectSender() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (gc_ != nullptr) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
#endif
}

bool X11RectSender::Send(SDL_Surface* surface, const SDL_Rect& rect) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888 ||
      surface->pitch % 4 != 0 || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.w > surface->w || rect.y + rect.h > surface->h ||
      rect.w * rect.h * 4 > kMostBytes) {
    return false;
  }
  Display* display = static_cast<Display*>(display_);
  // An image over the surface's own pixels: Xlib copies the part into the
  // request, so the surface is free again when this returns.
  XImage image{};
  image.width = surface->w;
  image.height = surface->h;
  image.format = ZPixmap;
  image.data = static_cast<char*>(surface->pixels);
  // The pixels lie in memory as this machine keeps its 32-bit words.
  const int order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  image.byte_order = order;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = order;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = surface->pitch;
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0x00FF00;
  image.blue_mask = 0x0000FF;
  if (XInitImage(&image) == 0) return false;
  XPutImage(display, window_, static_cast<GC>(gc_), &image, rect.x, rect.y, rect.x, rect.y,
            static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  XFlush(display);
  return true;
#else
  (void)surface;
  (void)rect;
  return false;
#endif
}

}  // namespace host
