// Palette fades of DAC entries 0..63: every change of screen between the menu
// and an entry hides behind one. Entries 64..255 are never touched, so
// anything drawn with them stays lit.
#pragma once

#include "pc/platform.h"

// The program's one snapshot; every fading caller fills it just before
// fading out and hands it back to fade in.
extern PaletteSnapshot FadeSnapshot;

// DAC entries 0..63 into `snapshot`.
void ReadPaletteSnapshot(PaletteSnapshot& snapshot);

// 26 steps of 20 ms: fadeOut true ramps from the snapshot to black, false
// from black to the snapshot. Step i loads each component c as
// (c * m + 12) / 25 with m = 25 - i (out) or i (in).
void FadePalette(PaletteSnapshot snapshot, bool fadeOut);
