// The window and the way pixels reach it.
//
// Where a window pixel is a screen pixel (X11, Windows), the picture goes
// straight into the window's own surface and only the rows that changed are
// sent to the display: no GPU needed and next to nothing to do when the
// arrow moves. Where the desktop scales windows (HiDPI), a renderer's
// texture of the drawable's full size is used instead, so the picture stays
// sharp (also when SDL_RENDER_DRIVER names a renderer).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "window_kit/four_by_three.h"
#include "window_kit/sharp_scaler.h"
#include "window_kit/window_place.h"

namespace host {

class WindowCanvas {
 public:
  // Opens a window of width x height points; nothing, with the reason, when
  // it cannot.
  static std::unique_ptr<WindowCanvas> Open(const char* title, int width, int height,
                                            bool fullscreen, std::string& error);
  // Opens it at `place` (another window's, see window_place.h).
  static std::unique_ptr<WindowCanvas> OpenAt(const char* title, const WindowPlace& place,
                                              std::string& error);
  ~WindowCanvas();
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  // Takes the window's size again after a change. False when the window has
  // nothing to draw on just now (minimised).
  bool Measure();
  int drawable_width() const { return drawable_width_; }
  int drawable_height() const { return drawable_height_; }
  double drawable_per_point_x() const { return drawable_per_point_x_; }
  double drawable_per_point_y() const { return drawable_per_point_y_; }
  int refresh_hz() const;

  // Shows the part `part` of `picture` (area.width x area.height,
  // 0x00RRGGBB, placed at `area`). With `whole`, the whole window is drawn,
  // bars included.
  void Show(const uint32_t* picture, const Rect& area, Region part, bool whole);

  // The window's own pixels at `area` (0x00RRGGBB, a row every `pitch`
  // pixels) to draw the picture into directly, when the window keeps them
  // in that form (its surface); nothing otherwise, and then Show is the
  // way. With `whole` the bars are cleared first. ShowDrawn sends the part
  // drawn.
  uint32_t* Lend(const Rect& area, bool whole, int& pitch);
  void ShowDrawn(const Rect& area, Region part, bool whole);

  void ToggleFullscreen();
  // Where the window stands now.
  WindowPlace Place() const;
  // Raises the window and gives it the keyboard (after a child's window).
  void TakeFocus();
  // How the pixels reach the window, for the figures.
  std::string way() const;

  SDL_Window* window() const { return window_; }

  // Another way to send a part of the window's surface to the display, for
  // the parts it takes (it gives true); SDL's is the way for the rest.
  using PartSender = std::function<bool(SDL_Surface* surface, const SDL_Rect& part)>;
  void set_part_sender(PartSender sender) { part_sender_ = std::move(sender); }

 private:
  WindowCanvas() = default;
  void ShowOnSurface(const uint32_t* picture, const Rect& area, const Region& part, bool whole);
  void ShowWithRenderer(const uint32_t* picture, const Rect& area, Region part);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;    // the window's own pixels, or
  SDL_Renderer* renderer_ = nullptr;  // a renderer with a texture of the picture
  SDL_Texture* texture_ = nullptr;
  PartSender part_sender_;
  int texture_width_ = 0;
  int texture_height_ = 0;
  int drawable_width_ = 0;
  int drawable_height_ = 0;
  double drawable_per_point_x_ = 1;
  double drawable_per_point_y_ = 1;
};

}  // namespace host
