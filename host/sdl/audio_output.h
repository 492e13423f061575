// The sound card of the window host: one audio device, opened at start, whose
// callback is the music player's "timer interrupt".
#pragma once

#include <SDL_audio.h>

#include <atomic>

#include "pc/music_player.h"

namespace host {

class AudioOutput {
 public:
  // Opens the default output (mono, signed 16-bit, the device's own rate),
  // paused. open() tells whether there is one.
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open() const { return device_ != 0; }
  int rate_hz() const { return rate_hz_; }

  // Hands the device `player`; the callback renders it from now on. Set the
  // player's output rate to rate_hz() first. Without a device, nothing.
  void Attach(pc::MusicPlayer& player);
  // Runs the device while the player plays and pauses it otherwise: silence
  // needs no audio thread waking up 20 times a second.
  void Follow(const pc::MusicPlayer& player);
  // Stops the callback for good (before the player goes away).
  void Close();

 private:
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  int rate_hz_ = 0;
  bool running_ = false;
  std::atomic<pc::MusicPlayer*> player_{nullptr};
};

}  // namespace host
