#include "sound/sound_probe.h"

#include "pc/platform.h"
#include "screen/text.h"

int16_t SoundMode = 0;
int16_t SoundChoice = 0;
uint16_t MusicDevice = 0;

namespace {
constexpr uint16_t kDspReset = 0x226;
constexpr uint16_t kDspReadData = 0x22A;
constexpr uint8_t kDspReady = 0xAA;
}  // namespace

void ProbeSoundBlaster() {
  PortWrite(kDspReset, 1);
  WaitMs(3);
  PortWrite(kDspReset, 0);
  // The reads are counted in a byte and made with no pause between them, so
  // a card is found only if it answers within 101 reads of the reset.
  uint8_t reads = 0;
  uint8_t value = 0;
  do {
    value = PortRead(kDspReadData);
    ++reads;
  } while (value != kDspReady && reads <= 100);
  SoundMode = 1;
  if (value != kDspReady) {
    // Written to a dark console and cleared right after: never seen.
    WriteLine("\r\nNo Soundblaster found!\r\n\r\n");
    SoundMode = 3;
  }
}

void AskSoundDevice() {
  WriteLine("1. PC SPEAKER");
  WriteLine("2. NO SOUND");
  SoundChoice = ReadWholeNumber(TextAttribute);
  if (SoundChoice == 1) SoundMode = 2;
  if (SoundChoice == 2) SoundMode = 3;
}

void SelectMusicDevice() {
  if (SoundMode == 1) MusicDevice = 7;
  if (SoundMode == 2) MusicDevice = 0;
  if (SoundMode == 3) MusicDevice = 255;
}
