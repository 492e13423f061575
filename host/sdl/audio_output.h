// The sound card of the window host: one audio device, opened at start, whose
// callback is the music player's "timer interrupt".
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "pc/music_player.h"

namespace host {

class AudioOutput {
 public:
  // Opens the default output (mono, signed 16-bit, the device's own rate,
  // buffers of about 10 ms), paused. open() tells whether there is one.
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
  // needs no callback.
  void Follow(const pc::MusicPlayer& player);
  // Stops the callback for good (before the player goes away). The device is
  // paused first, so that closing it does not wait for music still queued.
  void Close();

  // Buffers that went out as silence in place of music: the player's lock
  // was taken just then, or the callback came so late that the device had
  // played everything it had.
  uint64_t underruns() const { return lock_misses_.load() + late_callbacks_.load(); }
  uint64_t lock_misses() const { return lock_misses_.load(); }
  uint64_t late_callbacks() const { return late_callbacks_.load(); }
  // What the device gave, for the figures: rate, buffer and driver.
  std::string Description() const;

 private:
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  int rate_hz_ = 0;
  int buffer_frames_ = 0;
  uint64_t buffer_ns_ = 0;
  bool running_ = false;
  std::atomic<pc::MusicPlayer*> player_{nullptr};
  // The audio thread's own: when the last callback came (0 after a pause,
  // when the next one starts the count afresh).
  std::atomic<uint64_t> last_callback_ns_{0};
  std::atomic<uint64_t> lock_misses_{0};
  std::atomic<uint64_t> late_callbacks_{0};
};

}  // namespace host
