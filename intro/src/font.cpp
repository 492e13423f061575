/*
 * Builds bitmap fonts from text art. The constructor checks each glyph's row count and row widths,
 * turns its rows into one row-major list of lit bits and stores it under its character, so a
 * repeated character replaces the earlier glyph. Find looks a character up and returns null when
 * it is absent. Advance adds up glyph widths plus gaps from those stored glyphs.
 */
#include "intro/src/font.h"

#include <cstring>
#include <stdexcept>

namespace intro {

BitmapFont::BitmapFont(int height, int gap, std::initializer_list<GlyphArt> art)
    : height_(height), gap_(gap) {
  for (const GlyphArt& a : art) {
    if (static_cast<int>(a.rows.size()) != height)
      throw std::invalid_argument(std::string("glyph '") + a.character +
                                  "' has the wrong number of rows");
    Glyph g;
    g.height = height;
    g.width = static_cast<int>(std::strlen(*a.rows.begin()));
    for (const char* row : a.rows) {
      if (static_cast<int>(std::strlen(row)) != g.width)
        throw std::invalid_argument(std::string("glyph '") + a.character +
                                    "' has rows of different widths");
      for (int x = 0; x < g.width; ++x) g.bits.push_back(row[x] == '#');
    }
    glyphs_[a.character] = std::move(g);
  }
}

const Glyph* BitmapFont::Find(char c) const {
  auto it = glyphs_.find(c);
  return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::Advance(std::string_view text) const {
  int width = 0;
  for (char c : text)
    if (const Glyph* g = Find(c)) width += g->width + gap_;
  return width;
}

}  // namespace intro
