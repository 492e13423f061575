#include "intro/window/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "intro/src/intro.h"
#include "intro/src/pacer.h"
#include "intro/src/true_colour.h"
#include "window_kit/four_by_three.h"
#include "window_kit/sdl_start.h"
#include "window_kit/sharp_scaler.h"
#include "window_kit/window_canvas.h"

namespace intro {
namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;

// The picture on its way to the window, the magazine's own way: the frame
// in true colour, sharply scaled to its 4:3 place (whole source pixels,
// only the boundaries blended), and drawn into the window's own surface,
// no OpenGL. Only what changed since the last frame is scaled and sent.
class Screen {
 public:
  explicit Screen(std::unique_ptr<host::WindowCanvas> canvas) : canvas_(std::move(canvas)) {
    WindowChanged();
  }

  // The window was resized, exposed or moved: measure again, draw whole.
  void WindowChanged() {
    drawable_ = canvas_->Measure();
    if (drawable_) area_ = host::MonitorArea(canvas_->drawable_width(), canvas_->drawable_height());
    frame_interval_ms_ = 1000 / static_cast<uint64_t>(std::max(canvas_->refresh_hz(), 1));
    whole_ = true;
  }

  // How often a frame can be shown: the display's refresh.
  uint64_t frame_interval_ms() const { return frame_interval_ms_; }

  void Show(const Frame& frame, const Palette& palette) {
    if (!drawable_) return;
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
      colours[i] = TrueColour(palette[i]);
    }
    for (size_t i = 0; i < frame.pixels.size(); ++i) true_colour_[i] = colours[frame.pixels[i]];
    if (scaler_.output_width() != area_.width || scaler_.output_height() != area_.height) {
      scaler_.Configure(kWidth, kHeight, area_.width, area_.height);
      whole_ = true;
    }
    // Scaled straight into the window's pixels where it keeps them as the
    // scaler writes them: a copy of the whole picture less per frame.
    int pitch = 0;
    if (uint32_t* pixels = canvas_->Lend(area_, whole_, pitch)) {
      // The window's pixels hold the last frame only if they were drawn
      // here the last time and not lost meanwhile.
      if (whole_ || !direct_) scaler_.ScaleAll();
      direct_ = true;
      const host::Region changed = scaler_.Update(true_colour_.data(), {0, kHeight}, pixels, pitch);
      canvas_->ShowDrawn(area_, changed, whole_);
    } else {
      if (direct_) scaler_.ScaleAll();
      direct_ = false;
      const host::Region changed = scaler_.Update(true_colour_.data(), {0, kHeight});
      canvas_->Show(scaler_.pixels().data(), area_, changed, whole_);
    }
    whole_ = false;
  }

 private:
  std::unique_ptr<host::WindowCanvas> canvas_;
  bool drawable_ = true;  // false while the window has no size (minimised)
  bool whole_ = true;     // the window needs the whole picture, bars included
  bool direct_ = false;   // the last frame was scaled into the window's pixels
  host::Rect area_;
  uint64_t frame_interval_ms_ = 16;
  host::SharpScaler scaler_;
  std::vector<uint32_t> true_colour_ = std::vector<uint32_t>(size_t{kWidth} * kHeight);
};

int Play(Screen& screen) {
  SDL_ShowCursor(SDL_DISABLE);
  Intro intro;
  Pacer pacer;
  const uint64_t start = SDL_GetTicks64();
  const auto elapsed_us = [start] { return (SDL_GetTicks64() - start) * 1000; };
  while (!intro.Finished()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
      if (event.type == SDL_WINDOWEVENT) {
        screen.WindowChanged();
        pacer.Stale();
      }
      const bool press =
          (event.type == SDL_KEYDOWN && event.key.repeat == 0) || event.type == SDL_MOUSEBUTTONDOWN;
      if (press && Pacer::Hears(elapsed_us())) {
        // The steps are made when a frame is shown: the fade starts from
        // the step the key came at.
        pacer.CatchUp(intro, elapsed_us());
        intro.RequestEnd();
      }
    }
    const uint64_t elapsed = elapsed_us();
    pacer.CatchUp(intro, elapsed);
    // A frame at most every refresh of the display: the 70 steps a second
    // of a VGA are more than most displays show.
    if (pacer.FrameDue(elapsed)) {
      screen.Show(intro.frame(), intro.palette());
      pacer.Shown(elapsed, screen.frame_interval_ms() * 1000);
    }
    // Sleep until the next step or the next frame, whichever comes first;
    // a key or a click wakes it at once.
    const uint64_t wake_ms = (pacer.WakeUs() + 999) / 1000;
    const uint64_t now_ms = SDL_GetTicks64() - start;
    if (wake_ms > now_ms) SDL_WaitEventTimeout(nullptr, static_cast<int>(wake_ms - now_ms));
  }
  return 0;
}

}  // namespace

int RunInWindow() {
  SDL_SetMainReady();
  // Video only: the magazine's music goes on playing, the intro has none.
  std::string error;
  if (!host::StartVideo(error)) {
    std::fprintf(stderr, "intro: no display, nothing shown (%s)\n", error.c_str());
    return 0;
  }
  // Started by the magazine, the intro takes over its window's place, size
  // and title, as it took over the one screen on DOS; on its own it opens a
  // window of its own.
  const std::optional<host::WindowPlace> place =
      host::ParseWindowPlace(std::getenv(host::kWindowPlaceVariable));
  std::unique_ptr<host::WindowCanvas> canvas =
      place ? host::WindowCanvas::OpenAt(host::kMagazineWindowTitle, *place, error)
            : host::WindowCanvas::Open("Tessaron 7", kWindowWidth, kWindowHeight, false, error);
  int code = 0;
  if (!canvas) {
    std::fprintf(stderr, "intro: no window, nothing shown (%s)\n", error.c_str());
  } else {
    Screen screen(std::move(canvas));
    code = Play(screen);
  }
  SDL_Quit();
  return code;
}

}  // namespace intro
