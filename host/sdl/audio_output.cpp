#include "host/sdl/audio_output.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

// About 10 ms a buffer: a music start or stop is heard within a buffer or
// two of the player's call, and the device's thread wakes about 100 times a
// second while music plays (it is paused otherwise). A power of two, which
// every back-end takes as it is.
int BufferFramesFor(int rate_hz) {
  int frames = 64;
  while (frames * 2 <= rate_hz / 100 + rate_hz / 400) frames *= 2;
  return frames;
}

uint64_t MonotonicNs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

AudioOutput::AudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  // The device's own rate when it tells it; otherwise a common one that SDL
  // may change to what the device prefers.
  SDL_AudioSpec preferred{};
  wanted.freq = SDL_GetDefaultAudioInfo(nullptr, &preferred, 0) == 0 && preferred.freq > 0
                    ? preferred.freq
                    : 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(BufferFramesFor(wanted.freq));
  wanted.callback = &AudioOutput::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The device may prefer another buffer size; the nearest it offers is
  // taken rather than have SDL buffer once more in between.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_hz_ = obtained.freq;
  buffer_frames_ = obtained.samples;
  buffer_ns_ = uint64_t{1000000000} * static_cast<uint64_t>(buffer_frames_) /
               static_cast<uint64_t>(rate_hz_);
}

AudioOutput::~AudioOutput() { Close(); }

std::string AudioOutput::Description() const {
  if (device_ == 0) return "no audio device";
  const char* driver = SDL_GetCurrentAudioDriver();
  char text[160];
  std::snprintf(text, sizeof text, "%d Hz, %d frames a buffer (%.1f ms), driver %s", rate_hz_,
                buffer_frames_, static_cast<double>(buffer_ns_) / 1e6,
                driver != nullptr ? driver : "unknown");
  return text;
}

void AudioOutput::Attach(pc::MusicPlayer& player) { player_.store(&player); }

void AudioOutput::Follow(const pc::MusicPlayer& player) {
  if (device_ == 0 || player.playing() == running_) return;
  running_ = player.playing();
  // The callback was not called while paused: the first one after the pause
  // is not late.
  if (running_) last_callback_ns_.store(0);
  SDL_PauseAudioDevice(device_, running_ ? 0 : 1);
}

void AudioOutput::Close() {
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 1);
  SDL_CloseAudioDevice(device_);  // returns once the callback is done
  device_ = 0;
  player_.store(nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, Uint8* stream, int length) {
  auto* output = static_cast<AudioOutput*>(self);
  // A callback more than two buffers' time after the last one comes after
  // the device ran dry (most hold two buffers; none holds less than one).
  const uint64_t now_ns = MonotonicNs();
  const uint64_t last_ns = output->last_callback_ns_.exchange(now_ns);
  if (last_ns != 0 && now_ns - last_ns > 2 * output->buffer_ns_) {
    output->late_callbacks_.fetch_add(1, std::memory_order_relaxed);
  }
  pc::MusicPlayer* player = output->player_.load();
  if (player == nullptr) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  if (!player->Render(reinterpret_cast<int16_t*>(stream),
                      static_cast<size_t>(length) / sizeof(int16_t))) {
    output->lock_misses_.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace host
