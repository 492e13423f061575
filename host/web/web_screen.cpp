#include "host/web/web_screen.h"

#include <algorithm>

#include "host/web/page_bridge.h"

namespace host {
namespace {

// Displays refresh about 60 times a second: a frame more often is not seen.
constexpr uint64_t kFrameIntervalUs = 16667;

}  // namespace

bool WebScreen::Due(const pc::Machine& machine, uint64_t now_ms) const {
  return !anything_shown_ || !(SignatureAt(machine.vga, machine.mouse, now_ms) == shown_);
}

uint64_t WebScreen::IdleTimeUs(const pc::Machine& machine, uint64_t now_us,
                               uint64_t limit_us) const {
  const uint64_t now_ms = now_us / 1000;
  uint64_t wait_us = limit_us;
  if (Due(machine, now_ms)) {
    wait_us = next_frame_us_ > now_us ? next_frame_us_ - now_us : 0;
  } else if (const auto blink_ms = pc::NextBlinkChangeMs(machine.vga, now_ms)) {
    wait_us = *blink_ms * 1000 > now_us ? *blink_ms * 1000 - now_us : 0;
  }
  return std::min(wait_us, limit_us);
}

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
  ++frames_sent_;
}

void WebScreen::Update(const pc::Machine& machine, uint64_t now_us) {
  const uint64_t now_ms = now_us / 1000;
  if (!Due(machine, now_ms) || now_us < next_frame_us_) return;

  const ScreenChanges changes = changes_.Look(machine.vga, machine.mouse, now_ms);
  shown_ = SignatureAt(machine.vga, machine.mouse, now_ms);
  anything_shown_ = true;
  if (changes.none()) return;  // a change that does not show costs no frame
  int first_row = 0;
  int end_row = 0;
  if (changes.everything) {
    pc::ScanOut(machine.vga, machine.mouse, now_ms, frame_);
    end_row = frame_.height;
  } else {
    // Screen rows to frame rows: a text row is a whole number of pixel rows.
    const int screen_rows =
        machine.vga.mode() == kVideoModeText ? pc::kTextRows : pc::kScreenHeight;
    const int per_row = frame_.height / screen_rows;
    first_row = changes.first * per_row;
    end_row = changes.end * per_row;
    pc::ScanOutRows(machine.vga, machine.mouse, now_ms, first_row, end_row, frame_);
  }
  Send(frame_.width, frame_.height, first_row, end_row);
  next_frame_us_ = now_us + kFrameIntervalUs;
}

void WebScreen::ShowIntro(const intro::Frame& frame, const intro::Palette& palette) {
  frame_.width = intro::kWidth;
  frame_.height = intro::kHeight;
  frame_.pixels.resize(static_cast<size_t>(intro::kWidth) * intro::kHeight);
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = static_cast<uint32_t>(pc::Expand6(palette[i].r)) << 16 |
                 static_cast<uint32_t>(pc::Expand6(palette[i].g)) << 8 | pc::Expand6(palette[i].b);
  }
  for (size_t i = 0; i < frame.pixels.size(); ++i) frame_.pixels[i] = colours[frame.pixels[i]];
  Send(intro::kWidth, intro::kHeight, 0, intro::kHeight);
  // The monitor's own picture is sent whole when it comes back.
  changes_ = ChangeTracker{};
  anything_shown_ = false;
}

}  // namespace host
