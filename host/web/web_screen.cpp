#include "host/web/web_screen.h"

#include "host/web/page_bridge.h"
#include "intro/src/true_colour.h"

namespace host {

void WebScreen::Send(int width, int height, int first_row, int end_row) {
  const size_t first = static_cast<size_t>(first_row) * static_cast<size_t>(width);
  const size_t count = static_cast<size_t>(end_row - first_row) * static_cast<size_t>(width);
  rgba_.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t colour = frame_.pixels[first + i];
    rgba_[i * 4 + 0] = static_cast<uint8_t>(colour >> 16);
    rgba_[i * 4 + 1] = static_cast<uint8_t>(colour >> 8);
    rgba_[i * 4 + 2] = static_cast<uint8_t>(colour);
    rgba_[i * 4 + 3] = 0xFF;
  }
  page::PresentRows(rgba_.data(), width, height, first_row, end_row);
}

void WebScreen::Update(const pc::Machine& machine, uint64_t now_us) {
  const uint64_t now_ms = now_us / 1000;
  if (!monitor_.Changed(machine, now_ms) || !monitor_.Ready(now_us)) return;
  const FrameRows rows = monitor_.Take(machine, now_ms, frame_);
  if (rows.empty()) return;  // a change that does not show costs no frame
  Send(frame_.width, frame_.height, rows.first, rows.end);
  monitor_.Shown(now_us);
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
