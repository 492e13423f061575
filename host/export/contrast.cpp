#include "host/export/contrast.h"

#include <cmath>
#include <initializer_list>

namespace host {
namespace {

double Linear(uint32_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t rgb) {
  return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) +
         0.0722 * Linear(rgb & 0xFF);
}

// `from` moved `step` of 255 steps towards `to`, channel by channel.
uint32_t Mix(uint32_t from, uint32_t to, int step) {
  uint32_t mixed = 0;
  for (const int shift : {16, 8, 0}) {
    const int a = static_cast<int>((from >> shift) & 0xFF);
    const int b = static_cast<int>((to >> shift) & 0xFF);
    const int channel = a + ((b - a) * step + (b > a ? 254 : -254)) / 255;
    mixed |= static_cast<uint32_t>(channel < 0 ? 0 : (channel > 255 ? 255 : channel)) << shift;
  }
  return mixed;
}

// The fewest steps towards `to` that make `foreground` readable; 256 when
// even `to` itself is not.
int StepsTowards(uint32_t foreground, uint32_t background, uint32_t to) {
  for (int step = 1; step <= 255; ++step) {
    if (ContrastRatio(Mix(foreground, to, step), background) >= kReadableContrast) return step;
  }
  return 256;
}

}  // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
  const double a = Luminance(first & 0xFFFFFF) + 0.05;
  const double b = Luminance(second & 0xFFFFFF) + 0.05;
  return a > b ? a / b : b / a;
}

uint32_t ReadableColour(uint32_t foreground, uint32_t background) {
  foreground &= 0xFFFFFF;
  if (ContrastRatio(foreground, background) >= kReadableContrast) return foreground;
  const int lighter = StepsTowards(foreground, background, 0xFFFFFF);
  const int darker = StepsTowards(foreground, background, 0x000000);
  // One of the two always reads: no background is within 4.5:1 of both
  // white and black.
  return lighter <= darker ? Mix(foreground, 0xFFFFFF, lighter) : Mix(foreground, 0x000000, darker);
}

}  // namespace host
