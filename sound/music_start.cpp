/*
 * Fills the music request globals, sets full channel levels and starts the player on MusicDevice.
 * MusicStartMessage then turns the status the player left in PlayerStatus into a message for a
 * failed start.
 */
#include "sound/music_start.h"

#include "pc/platform.h"
#include "sound/sound_probe.h"

std::string MusicFileName;
uint16_t MixRate = 0;
uint16_t EffectSwitch = 0;
uint16_t EndMode = 0;
uint16_t PlayerStatus = 0;

void StartMusic() {
  MusicFileName = "MUSIC.mod";
  MixRate = 10000;
  EffectSwitch = 0;
  EndMode = 4;
  PlayerSetChannelLevels(255, 255, 255, 255);
  PlayerStart(PlayerStatus, MusicDevice, MixRate, EffectSwitch, EndMode, MusicFileName);
}

const char* MusicStartMessage(uint16_t status) {
  // Only the low byte is checked, so a status of 0x0104 gives "Out of memory" and 0x0100 gives
  // nullptr.
  switch (status & 0xFF) {
    case 1:
      return "ERROR IN MUSIC FILE";
    case 2:
      return "Already playing";
    case 4:
      return "Out of memory";
    default:
      return nullptr;
  }
}
