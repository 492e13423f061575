// Big chrome lettering: text in the logo font blown up to blocks with cut
// corners, a chrome gradient from top to bottom, a raised side towards the
// lower right and a dark edge around it all.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "intro/src/frame.h"

namespace intro {

struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices; 0 is see-through

  std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

// `scale`: screen pixels per font cell; `depth`: how far the sides stand out.
Sprite LetterSprite(std::string_view text, int scale, int depth);

// Draws `sprite` with its top-left corner at (x, y), row r moved right by
// row_shift[r] when given. First its shadow, `shadow` pixels down and right,
// darkens what lies beneath; then the letters, where a glint runs along the
// diagonal x + y == glint (sprite coordinates) across the chrome.
void DrawLettering(Frame& frame, const Sprite& sprite, int x, int y,
                   const std::vector<int>* row_shift, int shadow, int glint);

// What a pixel of the picture becomes in a shadow.
std::uint8_t ShadowOf(std::uint8_t index);

}  // namespace intro
