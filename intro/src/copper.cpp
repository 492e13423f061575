#include "intro/src/copper.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "intro/src/palette_layout.h"
#include "intro/src/sine.h"

namespace intro {

namespace {

constexpr int kHalfHeight = 9;  // rows above and below a bar's middle

void DrawBar(Frame& frame, int bar, int middle) {
  for (int dy = -kHalfHeight; dy <= kHalfHeight; ++dy) {
    const int y = middle + dy;
    if (y < kCopperTop || y > kCopperBottom) continue;
    const int shade = (layout::kCopperShades - 1) * (kHalfHeight - std::abs(dy)) / kHalfHeight;
    const std::uint8_t colour = layout::Copper(bar, shade);
    for (int x = 0; x < kWidth; ++x) frame.at(x, y) = colour;
  }
}

}  // namespace

void DrawCopperBars(Frame& frame, int time) {
  constexpr int kBars = layout::kCopperBars;
  const int centre = (kCopperTop + kCopperBottom) / 2;
  const int swing = (kCopperBottom - kCopperTop) / 2 - kHalfHeight + 2;
  struct Placed {
    int bar, middle, depth;
  };
  std::array<Placed, kBars> placed{};
  for (int b = 0; b < kBars; ++b) {
    const int angle = time * 6 + b * (kAngleSteps / kBars);
    // A slow second wave keeps the bars from repeating the same dance.
    placed[b] = {b, centre + Wave(swing, angle) + Wave(4, time * 3 + b * 200), Cosine(angle)};
  }
  // The back of the drum first, so the front bars cover it.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
  for (const Placed& p : placed) DrawBar(frame, p.bar, p.middle);
}

}  // namespace intro
