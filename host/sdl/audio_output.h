// The sound card of the window host: the default audio output, whose
// callback is the music player's "timer interrupt". The device is open only
// while music plays, so that a silent issue costs no audio thread at all.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "host/sdl/sound_tap.h"
#include "pc/music_player.h"

namespace host {

class AudioOutput {
 public:
  // Looks for the default output (opened for a moment to learn its rate)
  // and leaves it closed. open() tells whether there is one.
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open() const { return available_; }
  int rate_hz() const { return rate_hz_; }

  // Hands the device `player`; the callback renders it from now on. Set the
  // player's output rate to rate_hz() first. Without a device, nothing.
  void Attach(pc::MusicPlayer& player);
  // Opens the device when the player starts (its first buffer is the
  // music's start) and closes it when the player stops.
  void Follow(const pc::MusicPlayer& player);
  // Stops the callback for good (before the player goes away) and lets the
  // process end without waiting for SDL to play out the device's last
  // buffers: a device still open is left paused to the end of the process,
  // and so is the audio subsystem (SDL_Quit would wait for it).
  void Close();

  // The window's keys: a paused machine's card renders nothing (the
  // device plays silence); the volume, 0 to 256, scales what goes to the
  // device, not what the tap hears (the card's own sound).
  void set_paused(bool paused) { paused_.store(paused); }
  void set_gain(int gain) { gain_.store(gain); }
  // Hears every sample rendered; it must outlive the output.
  void set_tap(SoundTap* tap) { tap_.store(tap); }
  // Samples the card rendered so far.
  uint64_t rendered_frames() const { return rendered_frames_.load(); }

  // Buffers that went out as silence in place of music: the player's lock
  // was taken just then, or the callback came so late that the device had
  // played everything it had.
  uint64_t underruns() const { return lock_misses_.load() + late_callbacks_.load(); }
  uint64_t lock_misses() const { return lock_misses_.load(); }
  uint64_t late_callbacks() const { return late_callbacks_.load(); }
  // Times the device was opened for music.
  int opened() const { return opened_; }
  // What the device gives, for the figures: rate, buffer and driver.
  std::string Description() const;

 private:
  static void Callback(void* self, Uint8* stream, int length);
  void Start();
  void Stop();
  // Closing a device waits for SDL's thread (and for the device to play
  // out two buffers): done on a thread of its own, one at a time.
  void CloseInBackground(SDL_AudioDeviceID device);

  bool available_ = false;
  bool closed_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_hz_ = 0;
  int buffer_frames_ = 0;
  uint64_t buffer_ns_ = 0;
  bool running_ = false;
  int opened_ = 0;
  // Closing a device waits for it to play out; that is done here, off the
  // program's thread.
  std::thread closer_;
  std::atomic<pc::MusicPlayer*> player_{nullptr};
  // The audio thread's own: when the last callback came (0 before the
  // first one of a device).
  std::atomic<uint64_t> last_callback_ns_{0};
  std::atomic<uint64_t> lock_misses_{0};
  std::atomic<bool> paused_{false};
  std::atomic<int> gain_{256};
  std::atomic<SoundTap*> tap_{nullptr};
  std::atomic<uint64_t> rendered_frames_{0};
  std::atomic<uint64_t> late_callbacks_{0};
};

}  // namespace host
