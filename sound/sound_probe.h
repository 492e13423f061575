// How the issue will sound: the Sound Blaster probe and the device question.
#pragma once

#include <cstdint>

// 1 a Sound Blaster answered, 2 the reader chose the PC speaker, 3 no sound.
extern int16_t SoundMode;
// The whole number typed at the device question.
extern int16_t SoundChoice;
// The player's device: 7 Sound Blaster, 0 PC speaker, 255 no music.
extern uint16_t MusicDevice;

// Resets the DSP at 220h and reads for its AAh; sets SoundMode to 1 or 3.
void ProbeSoundBlaster();
// "1. PC SPEAKER" / "2. NO SOUND" and one typed whole number.
void AskSoundDevice();
// MusicDevice from SoundMode.
void SelectMusicDevice();
