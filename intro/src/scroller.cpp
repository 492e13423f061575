#include "intro/src/scroller.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "intro/src/font.h"
#include "intro/src/palette_layout.h"
#include "intro/src/sine.h"

namespace intro {

std::vector<std::uint8_t> Scroller::ColumnsOf(std::string_view text) {
  const BitmapFont& font = SmallFont();
  std::vector<std::uint8_t> columns;
  for (char c : text) {
    const Glyph* g = font.Find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (g == nullptr) continue;
    for (int x = 0; x < g->width; ++x) {
      std::uint8_t bits = 0;
      for (int y = 0; y < g->height; ++y)
        if (g->Lit(x, y)) bits |= static_cast<std::uint8_t>(1u << y);
      columns.push_back(bits);
    }
    for (int i = 0; i < font.gap(); ++i) columns.push_back(0);
  }
  return columns;
}

Scroller::Scroller(std::string_view text) : columns_(ColumnsOf(text)) {}

Rows Scroller::Draw(Frame& layer, int offset, int phase) const {
  const int rows = SmallFont().height();
  // The rows the letters reach, and the top of each screen column's letter
  // (none: -1), so that the edge is looked for around the letters only.
  int first_row = kHeight;
  int last_row = -1;
  std::array<int, kWidth> tops;
  tops.fill(-1);
  for (int x = 0; x < kWidth; ++x) {
    const int text_x = x + offset - kWidth;
    if (text_x < 0) continue;
    const std::size_t column = static_cast<std::size_t>(text_x / kScrollScale);
    if (column >= columns_.size()) break;
    const std::uint8_t bits = columns_[column];
    if (bits == 0) continue;
    // Two waves of different length give the line its swell.
    const int top = kScrollBaseline + Wave(kScrollSwing * 2 / 3, x * 5 + phase * 9) +
                    Wave(kScrollSwing / 3, x * 2 - phase * 5);
    tops[x] = top;
    for (int r = 0; r < rows; ++r) {
      if ((bits & (1u << r)) == 0) continue;
      first_row = std::min(first_row, top + r * kScrollScale);
      last_row = std::max(last_row, top + (r + 1) * kScrollScale - 1);
      for (int i = 0; i < kScrollScale; ++i) {
        const int pixel_row = r * kScrollScale + i;
        layer.at(x, top + pixel_row) = static_cast<std::uint8_t>(layout::kScrollFirst + pixel_row);
      }
    }
  }
  // The dark edge, so the letters stand out against the flames: every
  // empty pixel beside a letter's, but for the screen's outermost rows and
  // columns. Found from the letters' pixels, once all are drawn: an edge
  // never covers a letter.
  const auto edge = [&layer](int x, int y) {
    if (x < 1 || x >= kWidth - 1 || y < 1 || y >= kHeight - 1) return;
    if (layer.at(x, y) == 0) layer.at(x, y) = layout::kScrollEdge;
  };
  for (int x = 0; x < kWidth; ++x) {
    if (tops[x] < 0) continue;
    const std::uint8_t bits =
        columns_[static_cast<std::size_t>((x + offset - kWidth) / kScrollScale)];
    for (int r = 0; r < rows; ++r) {
      if ((bits & (1u << r)) == 0) continue;
      for (int y = tops[x] + r * kScrollScale; y < tops[x] + (r + 1) * kScrollScale; ++y) {
        edge(x - 1, y);
        edge(x + 1, y);
        edge(x, y - 1);
        edge(x, y + 1);
      }
    }
  }
  const Rows edge_rows{std::max(1, first_row - 1), std::min(kHeight - 1, last_row + 2)};
  return {std::min(first_row, edge_rows.first), std::max(last_row + 1, edge_rows.end)};
}

}  // namespace intro
