// Whole-palette loads.
#pragma once

#include "pc/platform.h"

// All 256 DAC entries in one block load.
void LoadPalette(const Palette& palette);
