// The ten entries of the menu, top to bottom. Each returns with mode 13h,
// MenuPicture in video memory and MenuPalette in the DAC (entries 0..63 equal
// to the snapshot it took), and leaves the menu's globals alone.
#pragma once

inline constexpr int kMenuEntryCount = 10;
using MenuEntry = void (*)();
// Not const: tests put recorders in its place.
extern MenuEntry MenuEntries[kMenuEntryCount];

void ShowWelcome();
void ShowFirstReview();
void ShowSecondReview();
void ShowModemColumn();
void ShowArtNews();
void ShowProgrammingNotice();
void ShowAnsiGallery();
void ShowRumourColumn();
void RunIntroLauncher();
void ShowGreetings();
