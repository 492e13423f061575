#include "fire.h"

#include "palette_layout.h"

#include <algorithm>

namespace intro {

namespace {

constexpr int kVisibleHeat = 24;  // cooler than this and the stars show through

}  // namespace

Fire::Fire() : random_(0xf17e5u), heat_(static_cast<std::size_t>(kRows) * kWidth, 0) {}

void Fire::feed(const Frame& layer, int heat) {
    for (int y = kFireTop; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (layer.at(x, y) != 0) {
                // Patchy, so the letters throw up tongues of flame rather than a sheet.
                const int h = random_.below(4) == 0 ? heat : heat / 3;
                this->heat(x, y - kFireTop) = std::max(this->heat(x, y - kFireTop), h);
            }
}

void Fire::step(int bed) {
    // The bed: glowing patches that come and go.
    for (int y = kRows - 2; y < kRows; ++y)
        for (int x = 0; x < kWidth; x += 4) {
            const int h = random_.below(3) == 0 ? 0 : 255 * bed / 256;
            for (int i = 0; i < 4; ++i) heat(x + i, y) = h;
        }
    // Each cell takes the heat of the cells beneath it, a little cooler,
    // and unevenly so, which makes the flames flicker.
    for (int y = 0; y < kRows - 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int left = heat(std::max(x - 1, 0), y + 1), right = heat(std::min(x + 1, kWidth - 1), y + 1);
            const int sum = left + heat(x, y + 1) + right + heat(x, y + 2);
            heat(x, y) = std::max(0, sum * 31 / 128 - random_.below(3));
        }
    }
}

void Fire::draw(Frame& frame) const {
    for (int y = 0; y < kHeight - kFireTop; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int h = heat_[static_cast<std::size_t>(y) * kWidth + x];
            if (h < kVisibleHeat) continue;
            frame.at(x, y + kFireTop) = static_cast<std::uint8_t>(layout::kFireFirst + std::min(h, 255) / 4);
        }
    }
}

}  // namespace intro
