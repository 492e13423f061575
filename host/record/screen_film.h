// The monitor filmed: at every tick of the VGA's 70 Hz refresh the picture
// it shows, scaled (sharp, or in the CRT look) into a 4:3 area of the film's frame (black bars
// around when the frame is not 4:3), handed to the WebM writer only when it
// differs from the last one. A page that stands still costs no picture; the
// container's timestamps carry the last one on until the next change.
#pragma once

#include <cstdint>
#include <vector>

#include "host/change_tracker.h"
#include "host/record/webm_writer.h"
#include "host/window_geometry.h"
#include "pc/mouse.h"
#include "pc/scanout.h"
#include "pc/vga.h"
#include "window_kit/crt_scaler.h"
#include "window_kit/look.h"
#include "window_kit/sharp_scaler.h"

namespace host {

// The VGA's refresh, as the rest of the machine counts it.
constexpr int kRefreshHz = 70;

// The first tick after `ms` of virtual time.
constexpr int64_t FirstTickAfter(uint64_t ms) {
  return static_cast<int64_t>(ms * kRefreshHz / 1000 + 1);
}

struct FilmSize {
  int width = 960;
  int height = 720;
};

class ScreenFilm {
 public:
  ScreenFilm(WebmWriter& writer, FilmSize size, Look look = Look::kSharp);

  // The clock moves on to `to_ms`: the monitor shows the screen as it
  // stands now at every tick up to it. A tick at `to_ms` itself comes before
  // what the program does then, as a screenshot at that moment does, so a
  // screenshot taken on a tick (every 100 ms is one) is a picture of the
  // film.
  bool Advance(const pc::Vga& vga, const pc::MouseDriver& mouse, uint64_t to_ms);

  // A picture of the monitor taken elsewhere (the window's film, whose
  // pictures are taken on the window's thread and encoded on another),
  // shown from `tick` on; ticks rise. Only a changed picture is encoded.
  bool AddFrame(const pc::Frame& frame, int64_t tick);

  // Pictures handed to the encoder so far.
  int pictures() const { return pictures_; }

 private:
  bool Take(const pc::Vga& vga, const pc::MouseDriver& mouse, int64_t tick);
  void Convert(int x0, int y0, int x1, int y1);

  WebmWriter& writer_;
  FilmSize size_;
  Rect area_;
  int64_t next_tick_ = 0;
  bool have_signature_ = false;
  ScreenSignature signature_;
  pc::Frame frame_;
  Look look_;
  SharpScaler scaler_;
  CrtScaler crt_scaler_;  // in its place with the CRT look
  int pictures_ = 0;
};

}  // namespace host
