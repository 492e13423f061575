#include "launcher/intro_launcher.h"

#include "pc/platform.h"
#include "screen/fade.h"
#include "screen/palette.h"
#include "screen/pictures.h"
#include "screen/text.h"

void RunIntroLauncher() {
  SetTextColor(0);
  ClearScreen();
  // Colour 25 draws with index 137, above the fading range: the notice stays
  // lit through the fade-out and is still there when the intro starts.
  SetTextColor(25);
  WriteLine("IF YOU ENCOUNTER ANY PROBS");
  WriteLine("WITH THIS ARTCILE, SIMPLY RUN");
  WriteLine("INTRO.EXE FROM DOS.");
  WriteLine(IntroNoticeAuthorLine);
  WaitMs(2000);  // no key is read: keys typed now are left for the intro
  ReadPaletteSnapshot(FadeSnapshot);
  FadePalette(FadeSnapshot, true);
  SwapRuntimeVectors();
  // What came of the run is not looked at: a missing or failing intro brings
  // the menu back at once.
  RunChildProgram("intro.exe", " ");
  SwapRuntimeVectors();
  // A second fade-out: its first step puts the snapshot's full colours back
  // over whatever the intro left, then lowers them to black.
  FadePalette(FadeSnapshot, true);
  LoadPalette(MenuPalette);
  ShowPicture(MenuPicture);
  FadePalette(FadeSnapshot, false);
}
