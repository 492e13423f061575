// A small linear congruential generator with a fixed seed: the fire and the
// stars must come out the same on every run.
#pragma once

#include <cstdint>

namespace intro {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}

  // 0 .. limit-1
  int Below(int limit) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(limit));
  }

 private:
  std::uint32_t state_;
};

}  // namespace intro
