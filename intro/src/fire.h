// Fire in the lower half of the screen: heat rises and cools row by row.
// It burns from a bed below the screen and from whatever is fed to it
// (the scroller's letters), so the greeting leaves flames behind.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "intro/src/frame.h"
#include "intro/src/random.h"

namespace intro {

inline constexpr int kFireTop = 100;  // first screen row the fire reaches

class Fire {
 public:
  Fire();

  // Heats the fire under the non-zero pixels of `layer`, some of them to
  // `heat` (0..255), the others less.
  void Feed(const Frame& layer, int heat);

  // One rise of the flames; `bed` (0..256) is how hot the bed burns.
  void Step(int bed);

  // Paints the flames hot enough to be seen over the frame.
  void Draw(Frame& frame) const;

 private:
  static constexpr int kRows = kHeight - kFireTop + 2;  // two rows of bed below the screen
  // Each row keeps a copy of its edge cells on either side, so that a cell
  // on the edge takes its own heat for the missing neighbour and every
  // cell of a row is worked out alike.
  static constexpr int kStride = kWidth + 2;

  // Row y's first cell; the copies sit at [-1] and [kWidth].
  std::uint8_t* Row(int y) { return &heat_[static_cast<std::size_t>(y) * kStride + 1]; }
  const std::uint8_t* Row(int y) const { return &heat_[static_cast<std::size_t>(y) * kStride + 1]; }

  Random random_;
  // 0..255: no cell grows hotter than the hottest bed, the feed or the sum
  // of its four neighbours cooled to 31/128 gives.
  std::vector<std::uint8_t> heat_;
};

}  // namespace intro
