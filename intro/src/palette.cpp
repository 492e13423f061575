/*
 * Builds the 256-entry palette in 6-bit components, each layer's colours at the entries
 * palette_layout.h gives it. BasePalette runs CopperBars and then one Ramp per gradient.
 * CycleScroller rewrites the scroller's entries in place, while Faded returns a scaled copy and
 * leaves its input as it was.
 */
#include "intro/src/palette.h"

#include <initializer_list>

#include "intro/src/palette_layout.h"

namespace intro {

namespace {

struct Stop {
  int at;
  Rgb colour;
};

// Fills entries first + stops.front().at .. first + stops.back().at with
// straight runs between the stops.
void Ramp(Palette& p, int first, std::initializer_list<Stop> stops) {
  const Stop* prev = nullptr;
  for (const Stop& s : stops) {
    if (prev == nullptr) {
      p[first + s.at] = s.colour;
    } else {
      const int span = s.at - prev->at;
      for (int i = 1; i <= span; ++i) {
        auto mix = [&](std::uint8_t a, std::uint8_t b) {
          // The components are promoted to int, so a falling run works too: a = 0, b = 22, span =
          // 12, i = 6 gives 0 + 22 * 6 / 12 = 11.
          return static_cast<std::uint8_t>(a + (b - a) * i / span);
        };
        p[first + prev->at + i] = {mix(prev->colour.r, s.colour.r), mix(prev->colour.g, s.colour.g),
                                   mix(prev->colour.b, s.colour.b)};
      }
    }
    // prev points into the initializer list's backing array, which lives for the whole call.
    prev = &s;
  }
}

Rgb Scaled(Rgb c, int num, int den) {
  return {static_cast<std::uint8_t>(c.r * num / den), static_cast<std::uint8_t>(c.g * num / den),
          static_cast<std::uint8_t>(c.b * num / den)};
}

void CopperBars(Palette& p) {
  const Rgb hues[layout::kCopperBars] = {{63, 10, 38}, {63, 40, 6}, {6, 54, 46}, {26, 20, 63}};
  for (int bar = 0; bar < layout::kCopperBars; ++bar) {
    for (int s = 0; s < layout::kCopperShades; ++s) {
      // Shade s takes (s + 2) / 16 of the hue, so a component of 63 gives 7 at s = 0 and 63 at s =
      // 14.
      Rgb c = Scaled(hues[bar], s + 2, layout::kCopperShades + 1);
      // The middle of a bar catches the light: blend towards white.
      const int white = s > 10 ? (s - 10) * 10 : 0;
      c = {static_cast<std::uint8_t>(c.r + (63 - c.r) * white / 63),
           static_cast<std::uint8_t>(c.g + (63 - c.g) * white / 63),
           static_cast<std::uint8_t>(c.b + (63 - c.b) * white / 63)};
      const int index = layout::Copper(bar, s);
      p[index] = c;
      // The shadow copy sits 64 entries on, at 3/10 of the lit colour.
      p[index + layout::kShadowOffset] = Scaled(c, 3, 10);
    }
  }
}

}  // namespace

Palette BasePalette() {
  // Value-initialised, so every entry that no call below sets stays black.
  Palette p{};
  CopperBars(p);
  Ramp(p, layout::kFireFirst,
       {{0, {0, 0, 0}},
        {12, {22, 0, 4}},
        {24, {54, 6, 0}},
        {36, {63, 30, 0}},
        {48, {63, 52, 6}},
        {63, {63, 63, 52}}});
  // Stops 11 and 12 are one apart: a span of 1 gives stop 12's colour at once, a hard break
  // between the two gradients.
  Ramp(p, layout::kChromeFirst,
       {{0, {16, 22, 48}},
        {6, {46, 52, 63}},
        {11, {63, 63, 63}},
        {12, {16, 8, 6}},
        {16, {46, 24, 8}},
        {23, {63, 58, 34}}});
  Ramp(p, layout::kGlintFirst, {{0, {63, 63, 63}}, {3, {44, 50, 63}}});
  p[layout::kLetterEdge] = {3, 3, 12};
  p[layout::kLetterSideFirst] = {20, 22, 36};
  p[layout::kLetterSideFirst + 1] = {8, 8, 20};
  p[layout::kScrollEdge] = {2, 2, 8};
  Ramp(p, layout::kScrollFirst,
       {{0, {14, 54, 63}}, {4, {63, 63, 63}}, {9, {46, 22, 63}}, {13, {18, 38, 63}}});
  Ramp(p, layout::kStarFirst, {{0, {10, 10, 14}}, {7, {63, 63, 63}}});
  return p;
}

void CycleScroller(Palette& palette, int phase) {
  // Reads come from the copy, so no entry is read after it has been overwritten.
  Palette copy = palette;
  for (int i = 0; i < layout::kScrollLevels; ++i) {
    const int from =
        ((i + phase) % layout::kScrollLevels + layout::kScrollLevels) % layout::kScrollLevels;
    palette[layout::kScrollFirst + i] = copy[layout::kScrollFirst + from];
  }
}

Palette Faded(const Palette& palette, int level) {
  // Clamped to 0..64 so Scaled never darkens below black or brightens past the base colour.
  if (level < 0) level = 0;
  if (level > 64) level = 64;
  Palette out;
  for (int i = 0; i < 256; ++i) out[i] = Scaled(palette[i], level, 64);
  return out;
}

}  // namespace intro
