// The sine scroller: the greeting runs in from the right edge in the small
// font at double size, every column riding its own point of a travelling wave.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "intro/src/frame.h"

namespace intro {

inline constexpr int kScrollScale = 2;       // screen pixels per font pixel
inline constexpr int kScrollBaseline = 128;  // top row of the letters when the wave is flat
inline constexpr int kScrollSwing = 18;      // the wave's greatest reach up or down

class Scroller {
 public:
  explicit Scroller(std::string_view text);

  // Draws into `layer`, which must be all 0: the text moved `offset` pixels
  // left of its start just beyond the right edge, the wave at `phase`, with
  // a dark edge around the letters. A letter's pixel row r takes palette
  // entry kScrollFirst + r. Returns the rows it drew on, edge included:
  // clearing those makes the layer all 0 again.
  Rows Draw(Frame& layer, int offset, int phase) const;

  // The text as font columns, bit r set where row r is lit.
  const std::vector<std::uint8_t>& columns() const { return columns_; }

  // Font columns of `text` in capitals; characters without a glyph are left out.
  static std::vector<std::uint8_t> ColumnsOf(std::string_view text);

 private:
  std::vector<std::uint8_t> columns_;
};

}  // namespace intro
