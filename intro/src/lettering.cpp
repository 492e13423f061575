#include "intro/src/lettering.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "intro/src/font.h"
#include "intro/src/palette_layout.h"

namespace intro {

namespace {

// A grid of booleans with a border that reads as empty.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> bits;

  Mask(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(w) * h, false) {}
  bool Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[y * width + x];
  }
  void Set(int x, int y) { bits[y * width + x] = true; }
};

Mask CellsOf(std::string_view text) {
  const BitmapFont& font = LogoFont();
  Mask cells(font.Advance(text) - font.gap(), font.height());
  int left = 0;
  for (char c : text) {
    const Glyph* g = font.Find(c);
    if (g == nullptr) continue;
    for (int y = 0; y < g->height; ++y)
      for (int x = 0; x < g->width; ++x)
        if (g->Lit(x, y)) cells.Set(left + x, y);
    left += g->width + font.gap();
  }
  return cells;
}

// Each cell becomes a scale x scale block; a corner that sticks out (both
// neighbours beside it empty) is cut along the diagonal.
Mask BlowUp(const Mask& cells, int scale) {
  Mask face(cells.width * scale, cells.height * scale);
  const int cut = scale / 2;
  for (int cy = 0; cy < cells.height; ++cy) {
    for (int cx = 0; cx < cells.width; ++cx) {
      if (!cells.Get(cx, cy)) continue;
      const bool up = cells.Get(cx, cy - 1), down = cells.Get(cx, cy + 1);
      const bool left = cells.Get(cx - 1, cy), right = cells.Get(cx + 1, cy);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          const int fx = scale - 1 - dx, fy = scale - 1 - dy;
          if ((!up && !left && dx + dy < cut) || (!up && !right && fx + dy < cut) ||
              (!down && !left && dx + fy < cut) || (!down && !right && fx + fy < cut))
            continue;
          face.Set(cx * scale + dx, cy * scale + dy);
        }
      }
    }
  }
  return face;
}

}  // namespace

Sprite LetterSprite(std::string_view text, int scale, int depth) {
  const Mask face = BlowUp(CellsOf(text), scale);
  const int border = 1;
  Sprite s;
  s.width = face.width + depth + 2 * border;
  s.height = face.height + depth + 2 * border;
  s.pixels.assign(static_cast<std::size_t>(s.width) * s.height, 0);
  auto put = [&](int x, int y, std::uint8_t v) {
    s.pixels[(y + border) * s.width + (x + border)] = v;
  };

  // The raised sides: the face pushed down and right, step by step. Where
  // the face lies straight above, the side faces down and is dark.
  for (int k = depth; k >= 1; --k) {
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) {
        if (!face.Get(x, y)) continue;
        const int sx = x + k, sy = y + k;
        if (face.Get(sx, sy)) continue;
        bool below = false;
        for (int j = 1; j <= depth && !below; ++j) below = face.Get(sx, sy - j);
        put(sx, sy, below ? layout::kLetterSideFirst + 1 : layout::kLetterSideFirst);
      }
    }
  }
  for (int y = 0; y < face.height; ++y) {
    const auto level =
        static_cast<std::uint8_t>(layout::kChromeFirst + y * layout::kChromeLevels / face.height);
    for (int x = 0; x < face.width; ++x)
      if (face.Get(x, y)) put(x, y, level);
  }
  // The dark edge: every see-through pixel that touches the letters.
  std::vector<std::uint8_t> solid = s.pixels;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (solid[y * s.width + x] != 0) continue;
      const bool touches = (x > 0 && solid[y * s.width + x - 1]) ||
                           (x + 1 < s.width && solid[y * s.width + x + 1]) ||
                           (y > 0 && solid[(y - 1) * s.width + x]) ||
                           (y + 1 < s.height && solid[(y + 1) * s.width + x]);
      if (touches) s.pixels[y * s.width + x] = layout::kLetterEdge;
    }
  }
  return s;
}

std::uint8_t ShadowOf(std::uint8_t index) {
  if (index >= 1 && index <= layout::kCopperLast)
    return static_cast<std::uint8_t>(index + layout::kShadowOffset);
  if (index > layout::kCopperLast && index <= layout::kShadowLast)
    return index;  // already in shadow
  return layout::kBlack;
}

namespace {

// Darkens the `count` pixels of `to` that lie under pixels of `from` that
// are not 0: ShadowOf for each, sixteen at a time (the compiler's vectors:
// SSE2 on x86-64) and the rest one by one. ShadowOf gives entry | 64 for
// the entries 1 to 127 (the bars and their shadows) and black for the
// rest: for a signed byte, the entries above 0.
void Shade(const std::uint8_t* from, std::uint8_t* to, int count) {
  static_assert(layout::kCopperLast == 63 && layout::kShadowOffset == 64 &&
                layout::kShadowLast == 127 && layout::kBlack == 0);
  using Sixteen = std::int8_t __attribute__((vector_size(16)));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    Sixteen f, t;
    std::memcpy(&f, from + i, sizeof f);
    std::memcpy(&t, to + i, sizeof t);
    const Sixteen shaded = t > 0 ? t | 64 : 0;
    t = f != 0 ? shaded : t;
    std::memcpy(to + i, &t, sizeof t);
  }
  for (; i < count; ++i)
    if (from[i] != 0) to[i] = ShadowOf(to[i]);
}

// The columns of a sprite's row that fall on the screen when its first
// column lands on screen column `left`: [first, end).
struct Columns {
  int first, end;
};
Columns OnScreen(int left, int width) {
  return {std::max(0, -left), std::min(width, kWidth - left)};
}

}  // namespace

void DrawLettering(Frame& frame, const Sprite& sprite, int x, int y,
                   const std::vector<int>* row_shift, int shadow, int glint) {
  auto shift_of = [&](int row) { return row_shift != nullptr ? (*row_shift)[row] : 0; };
  for (int sy = 0; sy < sprite.height; ++sy) {
    const int py = y + sy + shadow;
    if (py < 0 || py >= kHeight) continue;
    const int left = x + shift_of(sy) + shadow;
    const Columns c = OnScreen(left, sprite.width);
    const std::uint8_t* const from = &sprite.pixels[static_cast<std::size_t>(sy) * sprite.width];
    std::uint8_t* const row = &frame.pixels[static_cast<std::size_t>(py) * kWidth];
    if (c.first < c.end) Shade(from + c.first, row + (left + c.first), c.end - c.first);
  }
  for (int sy = 0; sy < sprite.height; ++sy) {
    const int py = y + sy;
    if (py < 0 || py >= kHeight) continue;
    const int left = x + shift_of(sy);
    const Columns c = OnScreen(left, sprite.width);
    if (c.first >= c.end) continue;
    const std::uint8_t* const from = &sprite.pixels[static_cast<std::size_t>(sy) * sprite.width];
    std::uint8_t* const row = &frame.pixels[static_cast<std::size_t>(py) * kWidth];
    CopyOpaque(from + c.first, row + (left + c.first), c.end - c.first);
    // The glint crosses this row in a few columns around glint - sy.
    const int first = std::max(c.first, glint - sy - 3), end = std::min(c.end, glint - sy + 4);
    for (int sx = first; sx < end; ++sx) {
      const std::uint8_t v = from[sx];
      if (v >= layout::kChromeFirst && v < layout::kChromeFirst + layout::kChromeLevels)
        row[left + sx] = static_cast<std::uint8_t>(
            layout::kGlintFirst + std::abs(sx + sy - glint) * layout::kGlintLevels / 4);
    }
  }
}

}  // namespace intro
