// Integer sine from a table, as the effects of the day did it: whole numbers
// keep every frame identical from run to run.
#pragma once

namespace intro {

inline constexpr int kAngleSteps = 1024;  // one full turn
inline constexpr int kSineOne = 16384;    // Sine() of a quarter turn

// Sine of angle (1024 steps a turn, any integer), scaled to -16384..16384.
int Sine(int angle);
inline int Cosine(int angle) { return Sine(angle + kAngleSteps / 4); }

// amplitude * sin(angle), rounded towards zero.
inline int Wave(int amplitude, int angle) { return amplitude * Sine(angle) / kSineOne; }

}  // namespace intro
