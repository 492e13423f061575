// A small linear congruential generator with a fixed seed: the fire and the
// stars must come out the same on every run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace intro {

namespace random_detail {

inline constexpr std::uint32_t kTimes = 1664525u;
inline constexpr std::uint32_t kPlus = 1013904223u;
inline constexpr std::size_t kBatch = 16;

// k steps of the generator at once: state * times + plus.
struct Jump {
  std::uint32_t times, plus;
};

constexpr std::array<Jump, kBatch + 1> MakeJumps() {
  std::array<Jump, kBatch + 1> jumps{};
  jumps[0] = {1u, 0u};
  for (std::size_t k = 1; k <= kBatch; ++k)
    jumps[k] = {jumps[k - 1].times * kTimes, jumps[k - 1].plus * kTimes + kPlus};
  return jumps;
}

inline constexpr std::array<Jump, kBatch + 1> kJumps = MakeJumps();

}  // namespace random_detail

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}

  // 0 .. limit-1
  int Below(int limit) {
    state_ = state_ * random_detail::kTimes + random_detail::kPlus;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(limit));
  }

  // The next N numbers Below(kLimit) would give one by one. Each state k
  // steps ahead is worked out from the current one in a single multiply
  // and add, so sixteen come at a time rather than one after the other.
  template <int kLimit, std::size_t N>
  void Fill(std::array<std::uint8_t, N>& out) {
    using random_detail::kBatch;
    using random_detail::kJumps;
    static_assert(N % kBatch == 0 && kLimit > 0 && kLimit <= 256);
    for (std::size_t i = 0; i < N; i += kBatch) {
      const std::uint32_t now = state_;
      for (std::size_t k = 0; k < kBatch; ++k) {
        const std::uint32_t state = kJumps[k + 1].times * now + kJumps[k + 1].plus;
        out[i + k] = static_cast<std::uint8_t>((state >> 16) % std::uint32_t{kLimit});
      }
      state_ = kJumps[kBatch].times * now + kJumps[kBatch].plus;
    }
  }

 private:
  std::uint32_t state_;
};

}  // namespace intro
