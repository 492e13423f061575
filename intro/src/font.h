// Bitmap fonts drawn as text art: each glyph is a list of rows of '#' (lit)
// and '.' (dark), all rows of a glyph the same width. Widths vary per glyph.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace intro {

struct Glyph {
  int width = 0;
  int height = 0;
  std::vector<bool> bits;  // row-major

  bool Lit(int x, int y) const { return bits[y * width + x]; }
};

struct GlyphArt {
  char character;
  std::initializer_list<const char*> rows;
};

class BitmapFont {
 public:
  // `gap`: dark columns between two glyphs. Throws std::invalid_argument
  // on art whose rows differ in width or whose height is not `height`.
  BitmapFont(int height, int gap, std::initializer_list<GlyphArt> art);

  const Glyph* Find(char c) const;
  int height() const { return height_; }
  int gap() const { return gap_; }

  // Width in font pixels of `text` with a gap after every glyph; characters
  // without a glyph take no room.
  int Advance(std::string_view text) const;

 private:
  int height_;
  int gap_;
  std::map<char, Glyph> glyphs_;
};

// 7 rows, for the scroller; capitals, digits and common punctuation.
const BitmapFont& SmallFont();
// 10 rows, for the big lettering; only the letters the intro shows.
const BitmapFont& LogoFont();

}  // namespace intro
