#include "intro/src/fire.h"

#include <algorithm>
#include <cstring>

#include "intro/src/palette_layout.h"

namespace intro {

namespace {

constexpr int kVisibleHeat = 24;  // cooler than this and the stars show through

// Whether the eight pixels from `p` are all 0: the fed layer is empty but
// for a band of letters, and is skipped a word at a time.
bool EightEmpty(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word == 0;
}

// One row of the flames from the two beneath it: each cell the sum of
// four, cooled to 31/128 of it, less its flicker. The rows do not overlap
// (__restrict), so the compiler works out many cells at a time.
void Rise(const std::uint8_t* __restrict below, const std::uint8_t* __restrict two_below,
          const std::uint8_t* __restrict flicker, std::uint8_t* __restrict row) {
  for (int x = 0; x < kWidth; ++x) {
    const int sum = below[x - 1] + below[x] + below[x + 1] + two_below[x];
    row[x] = static_cast<std::uint8_t>(std::max(0, sum * 31 / 128 - flicker[x]));
  }
}

// Paints one row of heat over one row of the frame, where it shows.
void Glow(const std::uint8_t* __restrict heat, std::uint8_t* __restrict to) {
  for (int x = 0; x < kWidth; ++x) {
    // In bytes throughout, so that sixteen pixels go at a time.
    const std::uint8_t h = heat[x];
    const auto glow = static_cast<std::uint8_t>(layout::kFireFirst + (h >> 2));
    to[x] = h >= kVisibleHeat ? glow : to[x];
  }
}

}  // namespace

Fire::Fire() : random_(0xf17e5u), heat_(static_cast<std::size_t>(kRows) * kStride, 0) {}

void Fire::Feed(const Frame& layer, int heat) {
  static_assert(kWidth % 8 == 0);
  for (int y = kFireTop; y < kHeight; ++y) {
    const std::uint8_t* from = &layer.pixels[static_cast<std::size_t>(y) * kWidth];
    std::uint8_t* row = Row(y - kFireTop);
    for (int x = 0; x < kWidth; x += 8) {
      if (EightEmpty(from + x)) continue;
      for (int i = x; i < x + 8; ++i) {
        if (from[i] == 0) continue;
        // Patchy, so the letters throw up tongues of flame rather than a sheet.
        const int h = random_.Below(4) == 0 ? heat : heat / 3;
        row[i] = static_cast<std::uint8_t>(std::max<int>(row[i], h));
      }
    }
  }
}

void Fire::Step(int bed) {
  // The bed: glowing patches that come and go.
  for (int y = kRows - 2; y < kRows; ++y)
    for (int x = 0; x < kWidth; x += 4) {
      const int h = random_.Below(3) == 0 ? 0 : 255 * bed / 256;
      std::fill_n(Row(y) + x, 4, static_cast<std::uint8_t>(h));
    }
  // Each cell takes the heat of the cells beneath it, a little cooler,
  // and unevenly so, which makes the flames flicker. The flicker is drawn
  // for the whole row first, in the order the cells are worked out, so
  // that the cooling itself is the same sum for every cell.
  std::array<std::uint8_t, kWidth> flicker;
  for (int y = 0; y < kRows - 2; ++y) {
    random_.Fill<3>(flicker);
    std::uint8_t* const below = Row(y + 1);
    below[-1] = below[0];
    below[kWidth] = below[kWidth - 1];
    Rise(below, Row(y + 2), flicker.data(), Row(y));
  }
}

void Fire::Draw(Frame& frame) const {
  for (int y = 0; y < kHeight - kFireTop; ++y)
    Glow(Row(y), &frame.pixels[static_cast<std::size_t>(y + kFireTop) * kWidth]);
}

}  // namespace intro
