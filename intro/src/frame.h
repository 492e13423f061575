// The intro's picture: a 320 x 200 frame of palette indices and a 256-colour
// palette of 6-bit components, the shape of VGA mode 13h.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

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

// Rows first .. end-1 of a frame; none when end <= first.
struct Rows {
  int first = 0;
  int end = 0;
};

// Copies the `count` pixels of `from` that are not 0 (see-through) over
// `to`, sixteen at a time (the compiler's vectors: one SSE2 compare and
// blend on x86-64) and the rest one by one. The two must not overlap.
inline void CopyOpaque(const std::uint8_t* from, std::uint8_t* to, int count) {
  using Sixteen = std::uint8_t __attribute__((vector_size(16)));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    Sixteen f, t;
    std::memcpy(&f, from + i, sizeof f);
    std::memcpy(&t, to + i, sizeof t);
    t = f != 0 ? f : t;
    std::memcpy(to + i, &t, sizeof t);
  }
  for (; i < count; ++i)
    if (from[i] != 0) to[i] = from[i];
}

}  // namespace intro
