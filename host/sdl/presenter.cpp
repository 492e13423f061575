/*
 * Open makes the window through WindowCanvas and runs WindowChanged, which must also run after
 * each resize, since it sets area_ and the frame interval that Update paces by. Each Update asks
 * the Monitor whether the machine's picture changed, takes the changed rows into frame_, scales
 * them with the scaler of the current look, and shows only the changed region. redraw_ is set by
 * window and look changes and by scaler reconfiguration, and is cleared only when a frame is
 * shown.
 */
#include "host/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "host/sdl/x11_rect_sender.h"

namespace host {
namespace {

uint64_t UnixMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Open(const PresenterSettings& settings, std::string& error) {
  int scale = settings.scale;
  // A scale of 0 is chosen from the usable bounds of display 0.
  if (scale == 0) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = DefaultWindowScale(usable.w, usable.h);
  }
  auto canvas = WindowCanvas::Open(kMagazineWindowTitle, 320 * scale, 240 * scale,
                                   settings.fullscreen, error);
  if (!canvas) return nullptr;
  // The driver draws its own pointer on the picture.
  SDL_ShowCursor(SDL_DISABLE);
  // The lambda holds its own copy of the shared pointer, so the sender lives as long as the canvas
  // keeps the function.
  if (std::shared_ptr<X11RectSender> sender = X11RectSender::ForWindow(canvas->window())) {
    canvas->set_part_sender([sender](SDL_Surface* surface, const SDL_Rect& part) {
      return sender->Send(surface, part);
    });
  }
  std::unique_ptr<Presenter> presenter(new Presenter(std::move(canvas)));
  // Sets area_ and the frame interval before the first Update reads them.
  presenter->WindowChanged();
  return presenter;
}

Presenter::Presenter(std::unique_ptr<WindowCanvas> canvas) : canvas_(std::move(canvas)) {}

void Presenter::WindowChanged() {
  drawable_ = canvas_->Measure();
  if (drawable_) area_ = MonitorArea(canvas_->drawable_width(), canvas_->drawable_height());
  // For example, 60 Hz gives 1000000 / 60 = 16666 us between frames.
  monitor_.set_frame_interval_us(1000000 / static_cast<uint64_t>(canvas_->refresh_hz()));
  redraw_ = true;
}

void Presenter::Redraw(const pc::Machine& machine, uint64_t now_us) {
  if (!redraw_) return;
  // With pacing off, Update skips monitor_.Ready and draws at once; it is turned back on
  // afterwards.
  paced_ = false;
  Update(machine, now_us);
  paced_ = true;
}

void Presenter::set_look(Look look) {
  if (look == look_) return;
  look_ = look;
  // Every row is drawn again in the new look.
  scaler_.ScaleAll();
  crt_scaler_.ScaleAll();
  redraw_ = true;
}

template <typename Scaler>
Region Presenter::Scale(Scaler& scaler, const FrameRows& rows) {
  // A new frame size (a mode switch) or a new area reconfigures the scaler, and the whole picture
  // must then be shown.
  if (frame_.width != scaler.source_width() || frame_.height != scaler.source_height() ||
      area_.width != scaler.output_width() || area_.height != scaler.output_height()) {
    scaler.Configure(frame_.width, frame_.height, area_.width, area_.height);
    redraw_ = true;
  }
  return scaler.Update(frame_.pixels.data(), {rows.first, rows.end});
}

DriverPoint Presenter::ToDriver(int window_x, int window_y) const {
  return ToDriverUnits(window_x * canvas_->drawable_per_point_x(),
                       window_y * canvas_->drawable_per_point_y(), area_);
}

bool Presenter::Pending(const pc::Machine& machine, uint64_t now_ms) const {
  return drawable_ && (redraw_ || monitor_.Changed(machine, now_ms));
}

uint64_t Presenter::IdleTimeUs(const pc::Machine& machine, uint64_t now_us,
                               uint64_t limit_us) const {
  // Pending works in milliseconds, the idle time in microseconds.
  return monitor_.IdleTimeUs(Pending(machine, now_us / 1000), machine.vga, now_us, limit_us);
}

void Presenter::Update(const pc::Machine& machine, uint64_t now_us) {
  const uint64_t now_ms = now_us / 1000;
  if (!Pending(machine, now_ms)) return;
  // Nothing is taken yet, so the change stays pending for the next call.
  if (paced_ && !monitor_.Ready(now_us)) return;  // comes back when the frame is due

  const FrameRows rows = monitor_.Take(machine, now_ms, frame_);
  const Region changed = look_ == Look::kCrt ? Scale(crt_scaler_, rows) : Scale(scaler_, rows);
  // A change that does not show (the mouse moved under a hidden pointer, a
  // blink phase with nothing blinking) costs no frame.
  if (changed.empty() && !redraw_) return;
  const uint32_t* pixels =
      look_ == Look::kCrt ? crt_scaler_.pixels().data() : scaler_.pixels().data();
  canvas_->Show(pixels, area_, changed, redraw_);
  redraw_ = false;
  monitor_.Shown(now_us);
  // Only the call that moves the count from 0 to 1 records the time.
  if (frames_presented_++ == 0) first_frame_unix_ms_ = UnixMs();
}

}  // namespace host
