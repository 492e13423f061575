// Integer sine from a table, as the effects of the day did it: whole numbers
// keep every frame identical from run to run.
#pragma once

namespace intro {

inline constexpr int kAngleSteps = 1024;   // one full turn
inline constexpr int kSineOne = 16384;     // isin() of a quarter turn

// Sine of angle (1024 steps a turn, any integer), scaled to -16384..16384.
int isin(int angle);
inline int icos(int angle) { return isin(angle + kAngleSteps / 4); }

// amplitude * sin(angle), rounded towards zero.
inline int wave(int amplitude, int angle) { return amplitude * isin(angle) / kSineOne; }

}  // namespace intro
