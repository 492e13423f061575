// The intro's colours and the two palette tricks it plays on them: fading
// everything to black and back, and cycling the scroller's sheen.
#pragma once

#include "intro/src/frame.h"

namespace intro {

// Every entry at full brightness.
Palette BasePalette();

// The scroller's entries rotated by `phase` steps.
void CycleScroller(Palette& palette, int phase);

// Every component scaled by level / 64 (0 black .. 64 unchanged).
Palette Faded(const Palette& palette, int level);

}  // namespace intro
