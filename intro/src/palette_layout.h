// Which palette entries belong to which part of the picture. Every layer
// draws only with its own entries, so one palette holds them all and the
// fades and colour cycling can treat each part on its own.
#pragma once

#include <cstdint>

namespace intro::layout {

inline constexpr std::uint8_t kBlack = 0;

// Copper bars: bar b, shade s (0 dark edge .. 14 bright middle) is entry
// b * 16 + 1 + s. Entries 0, 16, 32 and 48 stay black.
inline constexpr int kCopperBars = 4;
inline constexpr int kCopperShades = 15;
inline constexpr int kCopperLast = 63;
inline constexpr std::uint8_t Copper(int bar, int shade) {
  return static_cast<std::uint8_t>(bar * 16 + 1 + shade);
}

// The same bars darkened: what the logo's shadow turns them into.
inline constexpr int kShadowOffset = 64;
inline constexpr int kShadowLast = 127;

// Fire: heat 0..63.
inline constexpr int kFireFirst = 128;
inline constexpr int kFireLevels = 64;
inline constexpr int kFireLast = kFireFirst + kFireLevels - 1;

// Chrome lettering: a gradient from the top of a letter to its bottom, then
// the glint that sweeps across it, the letters' edge and their sides.
inline constexpr int kChromeFirst = 192;
inline constexpr int kChromeLevels = 24;
inline constexpr int kGlintFirst = 216;
inline constexpr int kGlintLevels = 4;
inline constexpr std::uint8_t kLetterEdge = 220;
inline constexpr std::uint8_t kLetterSideFirst = 221;  // two entries: lit and dark side
inline constexpr int kChromeLast = 222;

inline constexpr std::uint8_t kScrollEdge = 223;

// Scroller: one entry per pixel row of its letters; cycled for a moving sheen.
inline constexpr int kScrollFirst = 224;
inline constexpr int kScrollLevels = 14;
inline constexpr int kScrollLast = kScrollFirst + kScrollLevels - 1;

// Stars: 8 brightnesses, far to near.
inline constexpr int kStarFirst = 240;
inline constexpr int kStarLevels = 8;
inline constexpr int kStarLast = kStarFirst + kStarLevels - 1;

// 238, 239 and 248..255 are left unused (black).
inline constexpr bool InUse(int index) {
  return index <= kScrollLast || (index >= kStarFirst && index <= kStarLast);
}

}  // namespace intro::layout
