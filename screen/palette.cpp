/*
 * Loads a whole palette, entries 0..255, into the DAC in one call.
 */
#include "screen/palette.h"

void LoadPalette(const Palette& palette) { LoadDacBlock(0, 256, palette.data()); }
