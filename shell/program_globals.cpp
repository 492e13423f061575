#include "shell/program_globals.h"

#include "articles/reader_state.h"
#include "gallery/ansi_gallery.h"
#include "pc/platform.h"
#include "screen/fade.h"
#include "screen/mouse.h"
#include "screen/text.h"
#include "shell/menu.h"
#include "sound/music_start.h"
#include "sound/sound_probe.h"

void InitialiseProgram() {
  // DOS handed over zeroed globals; a host may run the program more than
  // once in a process (tests do), so they are zeroed here. Every global of
  // the program is listed.
  TextAttribute = 0;
  MouseState = MouseWords{};
  FadeSnapshot = PaletteSnapshot{};
  SoundMode = 0;
  SoundChoice = 0;
  MusicDevice = 0;
  MusicFileName.clear();
  MixRate = 0;
  EffectSwitch = 0;
  EndMode = 0;
  PlayerStatus = 0;
  MenuRow = 0;
  OpenEntry = 0;
  GalleryScreen = 0;
  MarkerX = 0;
  MarkerDirection = 0;
  ArticlePage = 0;
  BackdropPicture = nullptr;
  ReaderExit = 0;

  TextAttribute = ReadAttributeAtCursor() & 0x7F;
}
