/*
 * Keeps stars in a box 2048 wide and high and 1024 deep, moves them towards the viewer each step,
 * and projects them onto the screen with a perspective divide by depth.
 */
#include "intro/src/starfield.h"

#include "intro/src/palette_layout.h"

namespace intro {

namespace {

constexpr int kFar = 1024;
constexpr int kSpread = 1024;
constexpr int kLens = 128;

}  // namespace

// A fixed seed gives the same field on every run.
Starfield::Starfield(int count) : random_(0x7e55a20u), stars_(static_cast<std::size_t>(count)) {
  for (Star& s : stars_) Place(s, true);
}

void Starfield::Place(Star& s, bool any_depth) {
  s.x = random_.Below(2 * kSpread) - kSpread;
  s.y = random_.Below(2 * kSpread) - kSpread;
  // New stars start at the far plane. Only the first placement spreads them over depths 1..1024,
  // so the field starts full.
  s.z = any_depth ? 1 + random_.Below(kFar) : kFar;
}

void Starfield::Step(int speed) {
  for (Star& s : stars_) {
    s.z -= speed;
    // Recycling at z <= 8 keeps the divide in Draw away from zero and from huge screen offsets.
    if (s.z <= 8) Place(s, false);
  }
}

void Starfield::Draw(Frame& frame) const {
  for (const Star& s : stars_) {
    // A star at x = 512, z = 256 lands at 160 + 512 * 128 / 256 = 416, off screen, and is skipped
    // below.
    const int sx = kWidth / 2 + s.x * kLens / s.z;
    // The screen's pixels are taller than wide: squeeze the y spread to keep the field round.
    const int sy = kHeight / 2 + s.y * kLens * 5 / 6 / s.z;
    if (!Frame::Inside(sx, sy)) continue;
    // Depth 1024 gives level 0; depth 1 gives 1023 * 8 / 1025 = 7, so levels stay within 0..7.
    const int level = (kFar - s.z) * layout::kStarLevels / (kFar + 1);
    const auto colour = static_cast<std::uint8_t>(layout::kStarFirst + level);
    frame.at(sx, sy) = colour;
    // Near stars are bigger.
    if (level >= layout::kStarLevels - 2 && Frame::Inside(sx + 1, sy))
      frame.at(sx + 1, sy) = colour;
  }
}

}  // namespace intro
