// The pictures, palette and marker sprite: constant data compiled
// from content/ (see tools/content/compile_pictures.py).
#pragma once

#include <array>
#include <cstdint>

#include "pc/platform.h"

extern const Picture MenuPicture;
extern const Picture ReviewBackdrop;        // first review sheet
extern const Picture SecondReviewBackdrop;  // second review sheet
extern const Picture ArticleBackdrop;       // modem column, art news, rumours
extern const Palette MenuPalette;           // the only palette the issue loads

// 21 rows of 32 palette indices, drawn opaque: a right-pointing arrow.
inline constexpr int kMarkerWidth = 32;
inline constexpr int kMarkerHeight = 21;
extern const std::array<uint8_t, kMarkerWidth * kMarkerHeight> MarkerSprite;
