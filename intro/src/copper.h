// Copper bars: shaded horizontal bars that swing up and down through each
// other behind the title, as if wound round a turning drum.
#pragma once

#include "intro/src/frame.h"

namespace intro {

inline constexpr int kCopperTop = 4;
inline constexpr int kCopperBottom = 97;  // last row a bar may cover

// `time`: frames since the bars appeared.
void DrawCopperBars(Frame& frame, int time);

}  // namespace intro
