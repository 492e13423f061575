// What the window shows: the VGA monitor's picture at 4:3 in the middle of
// the window, sharply scaled, black bars around. A frame is drawn only when
// something on the monitor changed, and no faster than the display
// refreshes (host/monitor.h, as on the page).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/monitor.h"
#include "host/window_geometry.h"
#include "pc/machine.h"
#include "pc/scanout.h"
#include "window_kit/crt_scaler.h"
#include "window_kit/look.h"
#include "window_kit/sharp_scaler.h"
#include "window_kit/window_canvas.h"

namespace host {

struct PresenterSettings {
  int scale = 0;  // window size as a multiple of 320 x 240; 0 picks one
  bool fullscreen = false;
};

class Presenter {
 public:
  // Opens the window, or gives nothing and says why.
  static std::unique_ptr<Presenter> Open(const PresenterSettings& settings, std::string& error);

  // Draws what the monitor shows at `now_us` (host clock, microseconds) if
  // it changed and a frame is due.
  void Update(const pc::Machine& machine, uint64_t now_us);

  // While the machine stands still (paused): draws the picture again only
  // when the window needs it (resized, exposed), at once.
  void Redraw(const pc::Machine& machine, uint64_t now_us);

  // How long until Update has something to do if nothing else happens: a
  // frame held back by the display's rate, or the next blink of the text
  // mode. At most `limit_us`.
  uint64_t IdleTimeUs(const pc::Machine& machine, uint64_t now_us, uint64_t limit_us) const;

  // The window was resized, exposed or moved to another display.
  void WindowChanged();
  void ToggleFullscreen() { canvas_->ToggleFullscreen(); }
  // How the picture is drawn; a change shows at the next Update.
  void set_look(Look look);
  Look look() const { return look_; }
  WindowPlace Place() const { return canvas_->Place(); }
  void TakeFocus() { canvas_->TakeFocus(); }

  // A position in window coordinates, in the mouse driver's units.
  DriverPoint ToDriver(int window_x, int window_y) const;

  uint64_t frames_presented() const { return frames_presented_; }
  // When the first frame was shown, in milliseconds of the system clock
  // since 1970 (0: none yet), for measuring start-up from outside.
  uint64_t first_frame_unix_ms() const { return first_frame_unix_ms_; }
  std::string way() const { return canvas_->way(); }
  SDL_Window* window() const { return canvas_->window(); }

 private:
  explicit Presenter(std::unique_ptr<WindowCanvas> canvas);

  // Whether the window should show something new: the monitor changed, or
  // the window needs the whole picture again.
  bool Pending(const pc::Machine& machine, uint64_t now_ms) const;
  // Scales what changed of frame_ into the area with the look's scaler.
  template <typename Scaler>
  Region Scale(Scaler& scaler, const FrameRows& rows);

  std::unique_ptr<WindowCanvas> canvas_;
  bool drawable_ = true;  // false while the window has no size (minimised)
  Rect area_;             // the picture's place in the drawable

  Monitor monitor_;
  pc::Frame frame_;
  SharpScaler scaler_;
  CrtScaler crt_scaler_;  // in its place with the CRT look
  Look look_ = Look::kSharp;
  bool redraw_ = true;  // the window needs the whole picture again
  bool paced_ = true;   // frames wait for the display's rate
  uint64_t frames_presented_ = 0;
  uint64_t first_frame_unix_ms_ = 0;
};

}  // namespace host
