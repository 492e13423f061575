/*
 * Opens an SDL window and puts 0x00RRGGBB pictures on it in one of two ways: by writing into the
 * window's own surface and sending only the changed rectangle to the display, or by uploading into
 * a streaming texture and presenting a whole renderer frame. OpenAt picks the way once, setting
 * either surface_ or renderer_, and Show dispatches on renderer_. Measure must run again after any
 * resize, since it fetches the new surface and recomputes the drawable size and pixels-per-point
 * ratios. Lend and ShowDrawn are a pair: Lend locks the surface and hands out its pixels, and
 * ShowDrawn unlocks it and sends the drawn part.
 */
#include "window_kit/window_canvas.h"

#include <cstdlib>

namespace host {

std::unique_ptr<WindowCanvas> WindowCanvas::Open(const char* title, int width, int height,
                                                 bool fullscreen, std::string& error) {
  return OpenAt(title, {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, fullscreen},
                error);
}

std::unique_ptr<WindowCanvas> WindowCanvas::OpenAt(const char* title, const WindowPlace& place,
                                                   std::string& error) {
  std::unique_ptr<WindowCanvas> canvas(new WindowCanvas());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Desktop fullscreen keeps the display's mode; Place and ToggleFullscreen test this same flag.
  if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  canvas->window_ = SDL_CreateWindow(title, place.x, place.y, place.width, place.height, flags);
  if (canvas->window_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(canvas->window_, 320, 240);

  int pixel_width = 0;
  int pixel_height = 0;
  // Pixel and point sizes differ when the desktop scales the window, e.g. 640x480 points as
  // 1280x960 pixels, and then the surface way is skipped.
  SDL_GetWindowSizeInPixels(canvas->window_, &pixel_width, &pixel_height);
  int point_width = 0;
  int point_height = 0;
  SDL_GetWindowSize(canvas->window_, &point_width, &point_height);
  // Naming a renderer in SDL_RENDER_DRIVER asks for the renderer's way.
  const bool renderer_asked_for = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  if (pixel_width == point_width && pixel_height == point_height && !renderer_asked_for) {
    canvas->surface_ = SDL_GetWindowSurface(canvas->window_);  // none on some desktops
  }
  // The renderer is used when the window is scaled, when a renderer was asked for, or when no
  // surface could be had.
  if (canvas->surface_ == nullptr) {
    // No vertical sync: a present must never hold up the program's timing;
    // the presenter paces the frames by the display's rate itself.
    canvas->renderer_ = SDL_CreateRenderer(canvas->window_, -1, 0);
    // Returning null frees the canvas, and its destructor destroys the window already made.
    if (canvas->renderer_ == nullptr) {
      error = SDL_GetError();
      return nullptr;
    }
  }
  // The result is ignored, so a window that opens with no drawable area still yields a canvas.
  canvas->Measure();
  return canvas;
}

// Texture before renderer before window, as each belongs to the next; surface_ is the window's and
// is not freed here.
WindowCanvas::~WindowCanvas() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool WindowCanvas::Measure() {
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &drawable_width_, &drawable_height_);
  } else {
    // A resized window has a new surface; the old one is gone.
    surface_ = SDL_GetWindowSurface(window_);
    // A missing surface gives a zero size, so Measure returns false.
    drawable_width_ = surface_ != nullptr ? surface_->w : 0;
    drawable_height_ = surface_ != nullptr ? surface_->h : 0;
  }
  int point_width = 0;
  int point_height = 0;
  SDL_GetWindowSize(window_, &point_width, &point_height);
  // E.g. 1280 drawable pixels over 640 points gives 2.0; a zero point size falls back to 1.0
  // rather than dividing by zero.
  drawable_per_point_x_ = point_width > 0 ? double(drawable_width_) / point_width : 1.0;
  drawable_per_point_y_ = point_height > 0 ? double(drawable_height_) / point_height : 1.0;
  return drawable_width_ > 0 && drawable_height_ > 0;
}

int WindowCanvas::refresh_hz() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A failed display lookup or an unknown rate (0) falls back to 60 Hz.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

void WindowCanvas::Show(const uint32_t* picture, const Rect& area, Region part, bool whole) {
  // With whole, the given part is replaced by the full picture.
  if (whole) part = {0, 0, area.width, area.height};
  if (part.empty()) return;
  if (renderer_ != nullptr) {
    ShowWithRenderer(picture, area, part);
  } else {
    ShowOnSurface(picture, area, part, whole);
  }
}

void WindowCanvas::ShowOnSurface(const uint32_t* picture, const Rect& area, const Region& part,
                                 bool whole) {
  // The placed picture must fit the current surface, e.g. an 800x600 area on a 640x480 surface
  // after shrinking is dropped.
  if (surface_ == nullptr || area.x + area.width > surface_->w ||
      area.y + area.height > surface_->h) {
    return;  // the window changed under us; the next Measure brings it back
  }
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
  // Clearing the whole surface makes the bars outside the picture black.
  if (whole) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  const int width = part.x1 - part.x0;
  const int height = part.y1 - part.y0;
  // E.g. area.x 80 and part.x0 10 at 4 bytes per pixel with a 2560-byte pitch give (area.y +
  // part.y0) * 2560 + 360 bytes.
  auto* target = static_cast<uint8_t*>(surface_->pixels) +
                 static_cast<size_t>(area.y + part.y0) * surface_->pitch +
                 static_cast<size_t>(area.x + part.x0) * surface_->format->BytesPerPixel;
  // The same format is a plain copy; any other is converted on the way.
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888,
                    picture + static_cast<size_t>(part.y0) * area.width + part.x0,
                    area.width * static_cast<int>(sizeof(uint32_t)), surface_->format->format,
                    target, surface_->pitch);
  // Unlocked before any update reads the pixels.
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect changed{area.x + part.x0, area.y + part.y0, width, height};
    // The part sender is tried first; SDL sends the rectangle only when there is no sender or it
    // declines.
    if (!part_sender_ || !part_sender_(surface_, changed)) {
      SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
  }
}

uint32_t* WindowCanvas::Lend(const Rect& area, bool whole, int& pitch) {
  // Lending needs the surface way, the picture's own format and a pitch that is a whole number of
  // pixels, with the area inside the surface.
  if (renderer_ != nullptr || surface_ == nullptr ||
      surface_->format->format != SDL_PIXELFORMAT_RGB888 || surface_->pitch % 4 != 0 ||
      area.x + area.width > surface_->w || area.y + area.height > surface_->h) {
    return nullptr;
  }
  // On success the surface stays locked; every non-null Lend must be followed by ShowDrawn.
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return nullptr;
  if (whole) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  // Pitch in pixels, e.g. 2560 bytes gives 640.
  pitch = surface_->pitch / 4;
  return static_cast<uint32_t*>(surface_->pixels) + static_cast<size_t>(area.y) * pitch + area.x;
}

void WindowCanvas::ShowDrawn(const Rect& area, Region part, bool whole) {
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!part.empty()) {
    // The part is relative to the picture, so it is shifted by area into window coordinates.
    const SDL_Rect changed{area.x + part.x0, area.y + part.y0, part.x1 - part.x0,
                           part.y1 - part.y0};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  }
}

void WindowCanvas::ShowWithRenderer(const uint32_t* picture, const Rect& area, Region part) {
  // The texture is remade only when the picture size changes; otherwise only the part is uploaded.
  if (texture_ == nullptr || texture_width_ != area.width || texture_height_ != area.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 area.width, area.height);
    texture_width_ = area.width;
    texture_height_ = area.height;
    // If creation failed, texture_ is null and the next call tries again.
    if (texture_ == nullptr) return;
    part = {0, 0, area.width, area.height};  // a new texture holds nothing yet
  }
  // Texture coordinates are the picture's own, unlike the surface way's window coordinates.
  const SDL_Rect changed{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
  SDL_UpdateTexture(texture_, &changed,
                    picture + static_cast<size_t>(part.y0) * area.width + part.x0,
                    area.width * static_cast<int>(sizeof(uint32_t)));
  // A renderer's frame is drawn whole: the back buffer keeps nothing.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect place{area.x, area.y, area.width, area.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &place);
  SDL_RenderPresent(renderer_);
}

WindowPlace WindowCanvas::Place() const {
  WindowPlace place;
  SDL_GetWindowPosition(window_, &place.x, &place.y);
  SDL_GetWindowSize(window_, &place.width, &place.height);
  place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return place;
}

void WindowCanvas::TakeFocus() {
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

void WindowCanvas::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // Switches between desktop fullscreen and windowed; 0 clears the fullscreen flags.
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string WindowCanvas::way() const {
  if (renderer_ == nullptr) return "window surface";
  SDL_RendererInfo info{};
  // Falls back to the bare word when SDL gives no name.
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "renderer";
  return std::string("renderer ") + info.name;
}

}  // namespace host
