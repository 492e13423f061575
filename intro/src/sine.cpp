/*
 * Fills the sine table once, on first use, with values rounded to the nearest whole number.
 */
#include "intro/src/sine.h"

#include <array>
#include <cmath>

namespace intro {

namespace {

std::array<int, kAngleSteps> MakeTable() {
  std::array<int, kAngleSteps> table{};
  for (int i = 0; i < kAngleSteps; ++i)
    table[i] = static_cast<int>(
        std::lround(std::sin(i * 2.0 * 3.14159265358979323846 / kAngleSteps) * kSineOne));
  return table;
}

}  // namespace

int Sine(int angle) {
  static const std::array<int, kAngleSteps> table = MakeTable();
  // The cast to unsigned folds negative angles into the table: -1 becomes 1023, since 2^32 is a
  // multiple of 1024.
  return table[static_cast<unsigned>(angle) % kAngleSteps];
}

}  // namespace intro
