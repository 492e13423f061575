// From the mixer's 8-bit samples at the card's rate to the host's device:
// resampled, and shaped by the output device the issue chose.
#pragma once

#include <cstdint>

namespace pc {

enum class OutputDevice { kPcSpeaker, kSoundBlaster };

class OutputStage {
 public:
  OutputStage(OutputDevice device, int source_rate_hz, int output_rate_hz);

  // Resamples: reads source samples through `next_source` as it needs them.
  template <typename NextSource>
  void Render(int16_t* out, int frames, NextSource&& next_source) {
    for (int i = 0; i < frames; ++i) {
      while (phase_ >= 1.0) {
        previous_ = current_;
        current_ = Shape(next_source());
        phase_ -= 1.0;
      }
      const double value = previous_ + (current_ - previous_) * phase_;
      out[i] = Filter(value);
      phase_ += step_;
    }
  }

 private:
  double Shape(int8_t sample) const;
  int16_t Filter(double value);

  OutputDevice device_;
  double step_;
  double phase_ = 1.0;
  double previous_ = 0.0;
  double current_ = 0.0;
  double low_pass_a_ = 0.0;  // one-pole coefficients and states
  double low_pass_1_ = 0.0;
  double low_pass_2_ = 0.0;
  double high_pass_a_ = 0.0;
  double high_pass_in_ = 0.0;
  double high_pass_out_ = 0.0;
};

}  // namespace pc
