#include "shell/menu_entries.h"

#include <string>

#include "pc/platform.h"
#include "screen/fade.h"
#include "screen/palette.h"
#include "screen/pictures.h"
#include "screen/text.h"

const MenuEntry kMenuEntries[kMenuEntryCount] = {
    ShowWelcome,           ShowFirstReview,  ShowSecondReview, ShowModemColumn,
    ShowArtNews,           ShowProgrammingNotice, ShowAnsiGallery, ShowRumourColumn,
    RunIntroLauncher,      ShowGreetings,
};

namespace {

// Until an entry is written, this keeps its place: it fades out, says what
// it stands for, waits for a key and fades the menu back in.
void ShowStandIn(const char* what) {
  ReadPaletteSnapshot(FadeSnapshot);
  FadePalette(FadeSnapshot, true);
  SetTextColor(0);
  ClearScreen();
  LoadPalette(MenuPalette);
  SetTextColor(15);
  WriteLine(what);
  WriteLine("");
  SetTextColor(25);
  WriteLine("Not in this build yet.");
  WriteLine("Press any key.");
  while (!KeyPending()) {
  }
  ReadRawKey();
  ShowPicture(MenuPicture);
  FadePalette(FadeSnapshot, false);
}

}  // namespace

void ShowWelcome() { ShowStandIn("Welcome"); }
void ShowFirstReview() { ShowStandIn("First review"); }
void ShowSecondReview() { ShowStandIn("Second review"); }
void ShowModemColumn() { ShowStandIn("Modem column"); }
void ShowArtNews() { ShowStandIn("Art news"); }
void ShowProgrammingNotice() { ShowStandIn("Programming column"); }
void ShowAnsiGallery() { ShowStandIn("ANSI gallery"); }
void ShowRumourColumn() { ShowStandIn("Rumours"); }
void RunIntroLauncher() { ShowStandIn("Intro"); }
void ShowGreetings() { ShowStandIn("Greetings"); }
