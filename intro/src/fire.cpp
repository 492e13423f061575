#include "intro/src/fire.h"

#include <algorithm>

#include "intro/src/palette_layout.h"

namespace intro {

namespace {

constexpr int kVisibleHeat = 24;  // cooler than this and the stars show through

}  // namespace

Fire::Fire() : random_(0xf17e5u), heat_(static_cast<std::size_t>(kRows) * kWidth, 0) {}

void Fire::Feed(const Frame& layer, int heat) {
  for (int y = kFireTop; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (layer.at(x, y) != 0) {
        // Patchy, so the letters throw up tongues of flame rather than a sheet.
        const int h = random_.Below(4) == 0 ? heat : heat / 3;
        HeatAt(x, y - kFireTop) = std::max(HeatAt(x, y - kFireTop), h);
      }
}

void Fire::Step(int bed) {
  // The bed: glowing patches that come and go.
  for (int y = kRows - 2; y < kRows; ++y)
    for (int x = 0; x < kWidth; x += 4) {
      const int h = random_.Below(3) == 0 ? 0 : 255 * bed / 256;
      for (int i = 0; i < 4; ++i) HeatAt(x + i, y) = h;
    }
  // Each cell takes the heat of the cells beneath it, a little cooler,
  // and unevenly so, which makes the flames flicker.
  for (int y = 0; y < kRows - 2; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int left = HeatAt(std::max(x - 1, 0), y + 1),
                right = HeatAt(std::min(x + 1, kWidth - 1), y + 1);
      const int sum = left + HeatAt(x, y + 1) + right + HeatAt(x, y + 2);
      HeatAt(x, y) = std::max(0, sum * 31 / 128 - random_.Below(3));
    }
  }
}

void Fire::Draw(Frame& frame) const {
  for (int y = 0; y < kHeight - kFireTop; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int h = heat_[static_cast<std::size_t>(y) * kWidth + x];
      if (h < kVisibleHeat) continue;
      frame.at(x, y + kFireTop) =
          static_cast<std::uint8_t>(layout::kFireFirst + std::min(h, 255) / 4);
    }
  }
}

}  // namespace intro
