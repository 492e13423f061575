#include "host/record/screen_film.h"

#include <algorithm>

namespace host {
namespace {

// BT.709 studio range, 8-bit, with weights out of 256.
inline uint8_t Luma(uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  return static_cast<uint8_t>(16 + ((47 * r + 157 * g + 16 * b + 128) >> 8));
}

// The colour of a 2 x 2 block from the sums of its components (four pixels).
inline void Chroma(int r, int g, int b, uint8_t& u, uint8_t& v) {
  u = static_cast<uint8_t>(128 + ((-26 * r - 86 * g + 112 * b + 512) >> 10));
  v = static_cast<uint8_t>(128 + ((112 * r - 102 * g - 10 * b + 512) >> 10));
}

}  // namespace

ScreenFilm::ScreenFilm(WebmWriter& writer, FilmSize size, Look look)
    : writer_(writer), size_(size), area_(MonitorArea(size.width, size.height)), look_(look) {}

bool ScreenFilm::Advance(const pc::Vga& vga, const pc::MouseDriver& mouse, uint64_t to_ms) {
  // Tick k is shown at k / 70 s.
  const int64_t end = FirstTickAfter(to_ms);
  for (; next_tick_ < end; ++next_tick_) {
    const uint64_t tick_ms = static_cast<uint64_t>(next_tick_) * 1000 / kRefreshHz;
    const ScreenSignature signature = SignatureAt(vga, mouse, tick_ms);
    if (have_signature_ && signature == signature_) continue;
    have_signature_ = true;
    signature_ = signature;
    if (!Take(vga, mouse, next_tick_)) return false;
  }
  return true;
}

bool ScreenFilm::Take(const pc::Vga& vga, const pc::MouseDriver& mouse, int64_t tick) {
  pc::ScanOut(vga, mouse, static_cast<uint64_t>(tick) * 1000 / kRefreshHz, frame_);
  return AddFrame(frame_, tick);
}

bool ScreenFilm::AddFrame(const pc::Frame& frame, int64_t tick) {
  // A new generation need not be a new picture (a palette set to what it
  // was, a pointer hidden and shown): only a changed one is encoded.
  const auto scale = [&](auto& scaler) {
    if (frame.width != scaler.source_width() || frame.height != scaler.source_height()) {
      scaler.Configure(frame.width, frame.height, area_.width, area_.height);
    }
    return scaler.Update(frame.pixels.data(), {0, frame.height});
  };
  const Region changed = look_ == Look::kCrt ? scale(crt_scaler_) : scale(scaler_);
  if (changed.empty()) return true;
  Convert(area_.x + changed.x0, area_.y + changed.y0, area_.x + changed.x1, area_.y + changed.y1);
  ++pictures_;
  return writer_.AddPicture(tick);
}

void ScreenFilm::Convert(int x0, int y0, int x1, int y1) {
  // Whole 2 x 2 blocks: the colour planes have half the resolution.
  x0 &= ~1;
  y0 &= ~1;
  x1 = std::min(size_.width, (x1 + 1) & ~1);
  y1 = std::min(size_.height, (y1 + 1) & ~1);
  const YuvPicture picture = writer_.picture();
  const std::vector<uint32_t>& scaled =
      look_ == Look::kCrt ? crt_scaler_.pixels() : scaler_.pixels();
  // A pixel of the film: the scaled picture inside the area, black around.
  auto at = [&](int x, int y) -> uint32_t {
    const int ax = x - area_.x;
    const int ay = y - area_.y;
    if (ax < 0 || ay < 0 || ax >= area_.width || ay >= area_.height) return 0;
    return scaled[static_cast<size_t>(ay) * area_.width + ax];
  };
  for (int y = y0; y < y1; y += 2) {
    uint8_t* luma0 = picture.planes[0] + static_cast<ptrdiff_t>(y) * picture.strides[0];
    uint8_t* luma1 = luma0 + picture.strides[0];
    uint8_t* u = picture.planes[1] + static_cast<ptrdiff_t>(y / 2) * picture.strides[1];
    uint8_t* v = picture.planes[2] + static_cast<ptrdiff_t>(y / 2) * picture.strides[2];
    for (int x = x0; x < x1; x += 2) {
      const uint32_t p[4] = {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)};
      luma0[x] = Luma(p[0]);
      luma0[x + 1] = Luma(p[1]);
      luma1[x] = Luma(p[2]);
      luma1[x + 1] = Luma(p[3]);
      int r = 0, g = 0, b = 0;
      for (const uint32_t colour : p) {
        r += static_cast<int>((colour >> 16) & 0xFF);
        g += static_cast<int>((colour >> 8) & 0xFF);
        b += static_cast<int>(colour & 0xFF);
      }
      Chroma(r, g, b, u[x / 2], v[x / 2]);
    }
  }
}

}  // namespace host
