#include "host/web/web_screen.h"

#include <algorithm>

#include "host/web/page_bridge.h"
#include "intro/src/true_colour.h"

namespace host {

bool WebScreen::Send(int width, int height, int first_row, int end_row) {
  const size_t stride = static_cast<size_t>(width);
  const size_t size = stride * static_cast<size_t>(height);
  // The columns that differ from what the page has, within the rows: the
  // menu's marker is a narrow strip of its rows.
  int left = 0;
  int right = width;
  if (sent_width_ == width && sent_.size() == size) {
    left = width;
    right = 0;
    for (int row = first_row; row < end_row; ++row) {
      const uint32_t* now = frame_.pixels.data() + static_cast<size_t>(row) * stride;
      const uint32_t* was = sent_.data() + static_cast<size_t>(row) * stride;
      int x = 0;
      while (x < left && now[x] == was[x]) ++x;
      left = std::min(left, x);
      int end = width;
      while (end > right && now[end - 1] == was[end - 1]) --end;
      right = std::max(right, end);
    }
    if (left >= right) return false;  // the same picture again: nothing to draw
  } else {
    // A new shape: the page starts from a blank picture, and gets all of it.
    sent_.resize(size);
    sent_width_ = width;
    first_row = 0;
    end_row = height;
  }
  const int columns = right - left;
  rgba_.resize(static_cast<size_t>(columns) * static_cast<size_t>(end_row - first_row) * 4);
  uint8_t* out = rgba_.data();
  for (int row = first_row; row < end_row; ++row) {
    const size_t start = static_cast<size_t>(row) * stride + static_cast<size_t>(left);
    const uint32_t* pixels = frame_.pixels.data() + start;
    std::copy(pixels, pixels + columns, sent_.data() + start);
    for (int x = 0; x < columns; ++x) {
      const uint32_t colour = pixels[x];
      *out++ = static_cast<uint8_t>(colour >> 16);
      *out++ = static_cast<uint8_t>(colour >> 8);
      *out++ = static_cast<uint8_t>(colour);
      *out++ = 0xFF;
    }
  }
  page::PresentRect(rgba_.data(), width, height, left, right, first_row, end_row);
  return true;
}

void WebScreen::Update(const pc::Machine& machine, uint64_t now_us) {
  const uint64_t now_ms = now_us / 1000;
  if (!monitor_.Changed(machine, now_ms) || !monitor_.Ready(now_us)) return;
  const FrameRows rows = monitor_.Take(machine, now_ms, frame_);
  if (rows.empty()) return;  // a change that does not show costs no frame
  if (Send(frame_.width, frame_.height, rows.first, rows.end)) monitor_.Shown(now_us);
}

void WebScreen::ShowIntro(const intro::Frame& frame, const intro::Palette& palette) {
  frame_.width = intro::kWidth;
  frame_.height = intro::kHeight;
  frame_.pixels.resize(static_cast<size_t>(intro::kWidth) * intro::kHeight);
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = intro::TrueColour(palette[i]);
  for (size_t i = 0; i < frame.pixels.size(); ++i) frame_.pixels[i] = colours[frame.pixels[i]];
  Send(intro::kWidth, intro::kHeight, 0, intro::kHeight);
  // The monitor's own picture is sent whole when it comes back.
  monitor_.Forget();
}

}  // namespace host
