#include "gallery/ansi_gallery.h"

#include "gallery/ansi_screen.h"
#include "pc/platform.h"
#include "screen/fade.h"
#include "screen/palette.h"
#include "screen/pictures.h"

int16_t GalleryScreen = 0;

namespace {

// Any key ends a wait, read raw and not looked at. An extended key leaves its
// scan code pending: after the first two screens it ends the next wait at
// once, and after the last one the menu takes it as an ordinary character
// (Down's 80 is "P" there, and the issue ends). Readers met it so.
void WaitForAnyKey() {
  while (!KeyPending()) {
  }
  ReadRawKey();
}

}  // namespace

void ShowAnsiGallery() {
  GalleryScreen = 1;
  ReadPaletteSnapshot(FadeSnapshot);
  FadePalette(FadeSnapshot, true);
  // The text mode brings back its standard colours: no fade-in for the art.
  SetVideoMode(kVideoModeText);
  ShowAnsiScreen(AnsiScreen1);
  WaitForAnyKey();
  GalleryScreen = 2;
  ShowAnsiScreen(AnsiScreen2);
  WaitForAnyKey();
  GalleryScreen = 3;
  ShowAnsiScreen(AnsiScreen3);
  WaitForAnyKey();
  SetVideoMode(kVideoModeGraphics);
  LoadPalette(MenuPalette);
  ShowPicture(MenuPicture);
  FadePalette(FadeSnapshot, false);
}
