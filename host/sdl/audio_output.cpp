#include "host/sdl/audio_output.h"

#include <SDL.h>

#include <cstring>

namespace host {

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
  // About 170 ms a buffer: the audio thread wakes about 6 times a second
  // (paused or not), and a music start or stop is heard within that time.
  wanted.samples = 8192;
  wanted.callback = &AudioOutput::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_hz_ = obtained.freq;
}

AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::Attach(pc::MusicPlayer& player) { player_.store(&player); }

void AudioOutput::Follow(const pc::MusicPlayer& player) {
  if (device_ == 0 || player.playing() == running_) return;
  running_ = player.playing();
  SDL_PauseAudioDevice(device_, running_ ? 0 : 1);
}

void AudioOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // returns once the callback is done
  device_ = 0;
  player_.store(nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, Uint8* stream, int length) {
  auto* output = static_cast<AudioOutput*>(self);
  pc::MusicPlayer* player = output->player_.load();
  if (player == nullptr) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  player->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t));
}

}  // namespace host
