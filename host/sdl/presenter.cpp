#include "host/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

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
  std::unique_ptr<Presenter> presenter(new Presenter(std::move(canvas)));
  presenter->WindowChanged();
  return presenter;
}

Presenter::Presenter(std::unique_ptr<WindowCanvas> canvas) : canvas_(std::move(canvas)) {}

void Presenter::WindowChanged() {
  drawable_ = canvas_->Measure();
  if (drawable_) area_ = MonitorArea(canvas_->drawable_width(), canvas_->drawable_height());
  frame_interval_us_ = 1000000 / static_cast<uint64_t>(canvas_->refresh_hz());
  redraw_ = true;
}

DriverPoint Presenter::ToDriver(int window_x, int window_y) const {
  return ToDriverUnits(window_x * canvas_->drawable_per_point_x(),
                       window_y * canvas_->drawable_per_point_y(), area_);
}

bool Presenter::Due(const pc::Machine& machine, uint64_t now_ms) const {
  if (!drawable_) return false;
  return redraw_ || !anything_shown_ ||
         !(SignatureAt(machine.vga, machine.mouse, now_ms) == shown_);
}

uint64_t Presenter::IdleTimeUs(const pc::Machine& machine, uint64_t now_us,
                               uint64_t limit_us) const {
  const uint64_t now_ms = now_us / 1000;
  uint64_t wait_us = limit_us;
  if (Due(machine, now_ms)) {
    wait_us = next_frame_us_ > now_us ? next_frame_us_ - now_us : 0;
  } else if (const auto blink_ms = pc::NextBlinkChangeMs(machine.vga, now_ms)) {
    wait_us = *blink_ms * 1000 - now_us;
  }
  return std::min(wait_us, limit_us);
}

void Presenter::Update(const pc::Machine& machine, uint64_t now_us) {
  const uint64_t now_ms = now_us / 1000;
  if (!Due(machine, now_ms)) return;
  if (now_us < next_frame_us_) return;  // comes back when the frame is due

  const ScreenChanges changes = changes_.Look(machine.vga, machine.mouse, now_ms);
  RowSpan source_rows;
  if (changes.everything) {
    pc::ScanOut(machine.vga, machine.mouse, now_ms, frame_);
    source_rows = {0, frame_.height};
  } else if (!changes.none()) {
    // Screen rows to frame rows: a text row is a whole number of pixel rows.
    const int screen_rows =
        machine.vga.mode() == kVideoModeText ? pc::kTextRows : pc::kScreenHeight;
    const int per_row = frame_.height / screen_rows;
    source_rows = {changes.first * per_row, changes.end * per_row};
    pc::ScanOutRows(machine.vga, machine.mouse, now_ms, source_rows.first, source_rows.end, frame_);
  }
  if (frame_.width != scaler_.source_width() || frame_.height != scaler_.source_height() ||
      area_.width != scaler_.output_width() || area_.height != scaler_.output_height()) {
    scaler_.Configure(frame_.width, frame_.height, area_.width, area_.height);
    redraw_ = true;
  }
  const Region changed = scaler_.Update(frame_.pixels.data(), source_rows);
  shown_ = SignatureAt(machine.vga, machine.mouse, now_ms);
  anything_shown_ = true;
  // A change that does not show (the mouse moved under a hidden pointer, a
  // blink phase with nothing blinking) costs no frame.
  if (changed.empty() && !redraw_) return;
  canvas_->Show(scaler_.pixels().data(), area_, changed, redraw_);
  redraw_ = false;
  next_frame_us_ = now_us + frame_interval_us_;
  if (frames_presented_++ == 0) first_frame_unix_ms_ = UnixMs();
}

}  // namespace host
