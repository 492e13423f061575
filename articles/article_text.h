// The readers' pages: constant text compiled from content/articles/ (see
// tools/content/compile_texts.py), in code page 437.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One run of text in one colour (a SetTextColor value).
struct TextPiece {
  uint8_t colour;
  std::string_view text;
};

// One row of a page: an optional cursor position (column and row, 1-based;
// 0 when the line has none), its pieces, and a line end after them. A line
// without pieces is an empty row.
struct TextLine {
  uint8_t column;
  uint8_t row;
  std::span<const TextPiece> pieces;
  bool HasCursor() const { return column != 0; }
};

struct PageScript {
  std::span<const TextLine> lines;
};

extern const std::span<const PageScript> WelcomeText;
extern const std::span<const PageScript> FirstReviewText;
extern const std::span<const PageScript> SecondReviewText;
extern const std::span<const PageScript> ModemColumnText;
extern const std::span<const PageScript> ArtNewsText;
extern const std::span<const PageScript> ProgrammingNoticeText;
extern const std::span<const PageScript> RumourColumnText;
extern const std::span<const PageScript> GreetingsText;
