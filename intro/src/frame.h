// The intro's picture: a 320 x 200 frame of palette indices and a 256-colour
// palette of 6-bit components, the shape of VGA mode 13h.
#pragma once

#include <array>
#include <cstdint>

namespace intro {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;

struct Frame {
  std::array<std::uint8_t, kWidth * kHeight> pixels{};

  std::uint8_t& at(int x, int y) { return pixels[y * kWidth + x]; }
  std::uint8_t at(int x, int y) const { return pixels[y * kWidth + x]; }
  static bool Inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;  // each 0..63, as the VGA DAC takes them
  bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 256>;

}  // namespace intro
