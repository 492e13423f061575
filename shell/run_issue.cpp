#include "pc/platform.h"
#include "screen/fade.h"
#include "screen/text.h"
#include "shell/issue.h"
#include "shell/menu.h"
#include "shell/program_globals.h"
#include "sound/music_start.h"
#include "sound/sound_probe.h"

void RunIssue(const MenuEntryTable& entries) {
  InitialiseProgram();

  // The console fades to black: everything written from here on stays unseen
  // until a fade brings the colours back.
  ReadPaletteSnapshot(FadeSnapshot);
  FadePalette(FadeSnapshot, true);

  ProbeSoundBlaster();
  ClearScreen();
  PlayerInit();
  ClearScreen();
  SetTextColor(15);
  // Written on the dark screen: it shows at full brightness with the first
  // step of the fade-out below and fades away with it.
  if (SoundMode == 1) WriteLine("Sound Blaster Detected and Utilizied");
  if (SoundMode == 3) {
    ClearScreen();
    FadePalette(FadeSnapshot, false);
    AskSoundDevice();
  }
  FadePalette(FadeSnapshot, true);
  SetTextColor(15);
  SelectMusicDevice();

  if (MusicDevice == 255) RunMenu(MenuVariant::kSilent, entries);  // no music file is opened
  if (MusicDevice == 0) WriteLine("");
  StartMusic();
  if (const char* message = MusicStartMessage(PlayerStatus)) {
    WriteLine(message);
    // The message was written while entries 0..63 were black; bring the
    // console's colours back so that it can be read after the end.
    FadePalette(FadeSnapshot, false);
    EndProgram(0);
  }
  RunMenu(MenuVariant::kMusic, entries);
}
