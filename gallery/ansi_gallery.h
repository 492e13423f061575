// The ANSI gallery: three screens written to standard output in text mode,
// a key wait after each, then back to the menu.
#pragma once

#include <cstdint>

// The screen shown, 1..3 (1 from the gallery's start, 3 until it is back at
// the menu). Only the hosts read it, to name the reader's place.
extern int16_t GalleryScreen;

void ShowAnsiGallery();
