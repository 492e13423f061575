// The background music: the request handed to the player and its start.
#pragma once

#include <cstdint>
#include <string>

extern std::string MusicFileName;  // "MUSIC.mod"
extern uint16_t MixRate;           // 10000 samples per second
extern uint16_t EffectSwitch;      // 0: every effect command carried out
extern uint16_t EndMode;           // 4: the song starts again after its end
extern uint16_t PlayerStatus;      // filled by PlayerStart

// Sets the request, full channel levels, and starts the player with
// MusicDevice; PlayerStatus tells how it went.
void StartMusic();

// The message for a failed start (status 1, 2 or 4); nullptr otherwise.
const char* MusicStartMessage(uint16_t status);
