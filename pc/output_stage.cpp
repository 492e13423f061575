#include "pc/output_stage.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {

constexpr double kPi = 3.14159265358979323846;

double OnePoleCoefficient(double cutoff_hz, int rate_hz) {
  return 1.0 - std::exp(-2.0 * kPi * cutoff_hz / rate_hz);
}

}  // namespace

OutputStage::OutputStage(OutputDevice device, int source_rate_hz, int output_rate_hz)
    : device_(device), step_(static_cast<double>(source_rate_hz) / output_rate_hz) {
  // The card's output filter sat below its Nyquist rate. The speaker's cone
  // rolls off early and has no bass; the driver's pulse-width carrier sits at
  // the sample rate, far above what these filters let through, so it is not
  // made at all.
  const bool speaker = device == OutputDevice::kPcSpeaker;
  low_pass_a_ = OnePoleCoefficient(speaker ? 2800.0 : 4200.0, output_rate_hz);
  high_pass_a_ = std::exp(-2.0 * kPi * (speaker ? 180.0 : 20.0) / output_rate_hz);
}

double OutputStage::Shape(int8_t sample) const {
  if (device_ == OutputDevice::kPcSpeaker) {
    // Pulse widths at 10 kHz from a 1.19 MHz timer give about 6 bits.
    return static_cast<double>(sample / 4 * 4) / 128.0;
  }
  return sample / 128.0;
}

int16_t OutputStage::Filter(double value) {
  low_pass_1_ += low_pass_a_ * (value - low_pass_1_);
  double filtered = low_pass_1_;
  // The speaker's second pole; the card has one.
  if (device_ == OutputDevice::kPcSpeaker) {
    low_pass_2_ += low_pass_a_ * (low_pass_1_ - low_pass_2_);
    filtered = low_pass_2_;
  }
  high_pass_out_ = high_pass_a_ * (high_pass_out_ + filtered - high_pass_in_);
  high_pass_in_ = filtered;
  const double scaled = high_pass_out_ * 32767.0 * 0.9;
  return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

}  // namespace pc
