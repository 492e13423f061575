#include "host/sdl/audio_output.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace host {
namespace {

// The music's buffers: the largest power of two (which every back-end takes
// as it is) of at most 50 ms, 2048 samples at 44.1 or 48 kHz. The audio
// thread wakes about 23 times a second while music plays. The start is not
// held up by it: the device opens as the player starts, and its first
// buffer, handed over at once, begins with the music.
int BufferFramesFor(int rate_hz) {
  int frames = 64;
  while (frames * 2 <= rate_hz / 20) frames *= 2;
  return frames;
}

// The look for a device: the shortest buffer, since closing a device waits
// for two of them to play out.
constexpr int kProbeFrames = 64;

uint64_t MonotonicNs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

SDL_AudioSpec MonoSpec(int rate_hz, int frames, void* self) {
  SDL_AudioSpec wanted{};
  wanted.freq = rate_hz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(frames);
  wanted.userdata = self;
  return wanted;
}

}  // namespace

AudioOutput::AudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // The device's own rate when it tells it; otherwise a common one that SDL
  // may change to what the device prefers.
  SDL_AudioSpec preferred{};
  const int wanted_hz = SDL_GetDefaultAudioInfo(nullptr, &preferred, 0) == 0 && preferred.freq > 0
                            ? preferred.freq
                            : 48000;
  SDL_AudioSpec wanted = MonoSpec(wanted_hz, kProbeFrames, this);
  wanted.callback = &AudioOutput::Callback;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID probe =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (probe == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Never unpaused: the callback is not called. The music's device asks for
  // this rate and gets it. Closing waits a few milliseconds for SDL's thread,
  // which the start need not wait for.
  CloseInBackground(probe);
  available_ = true;
  rate_hz_ = obtained.freq;
  buffer_frames_ = BufferFramesFor(rate_hz_);
  buffer_ns_ = uint64_t{1000000000} * static_cast<uint64_t>(buffer_frames_) /
               static_cast<uint64_t>(rate_hz_);
}

AudioOutput::~AudioOutput() { Close(); }

std::string AudioOutput::Description() const {
  if (!available_) return "no audio device";
  const char* driver = SDL_GetCurrentAudioDriver();
  char text[200];
  std::snprintf(text, sizeof text,
                "%d Hz, %d frames a buffer (%.1f ms), driver %s, open only while music plays",
                rate_hz_, buffer_frames_, static_cast<double>(buffer_ns_) / 1e6,
                driver != nullptr ? driver : "unknown");
  return text;
}

void AudioOutput::Attach(pc::MusicPlayer& player) { player_.store(&player); }

void AudioOutput::Follow(const pc::MusicPlayer& player) {
  if (!available_ || closed_ || player.playing() == running_) return;
  running_ = player.playing();
  if (running_) {
    Start();
  } else {
    Stop();
  }
}

void AudioOutput::Start() {
  // SDL's table of devices is not for two threads at once.
  if (closer_.joinable()) closer_.join();
  SDL_AudioSpec wanted = MonoSpec(rate_hz_, BufferFramesFor(rate_hz_), this);
  wanted.callback = &AudioOutput::Callback;
  SDL_AudioSpec obtained{};
  // The rate is the one the player renders at: SDL converts should the
  // device no longer offer it. The buffer may be the device's own.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) return;  // gone meanwhile: the music plays to no one
  buffer_frames_ = obtained.samples;
  buffer_ns_ = uint64_t{1000000000} * static_cast<uint64_t>(buffer_frames_) /
               static_cast<uint64_t>(rate_hz_);
  last_callback_ns_.store(0);
  device_ = device;
  ++opened_;
  // The device opens paused; its thread's first turn, a moment later, finds
  // it running and takes the music's first buffer.
  SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::Stop() {
  if (device_ == 0) return;
  // Paused, the callback is not called again; closing it waits for the
  // device to play out two buffers (about 85 ms), which the program need
  // not wait for.
  SDL_PauseAudioDevice(device_, 1);
  CloseInBackground(device_);
  device_ = 0;
}

void AudioOutput::CloseInBackground(SDL_AudioDeviceID device) {
  if (closer_.joinable()) closer_.join();
  try {
    closer_ = std::thread([device] { SDL_CloseAudioDevice(device); });
  } catch (const std::system_error&) {
    SDL_CloseAudioDevice(device);  // no thread to be had: here, then
  }
}

void AudioOutput::Close() {
  if (!available_ || closed_) return;
  closed_ = true;
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
  player_.store(nullptr);
  if (device_ == 0 && opened_ == 0) {
    // Only the look at the start was ever open: a short wait, if any.
    if (closer_.joinable()) closer_.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // What is still open or closing is left to the end of the process.
  if (closer_.joinable()) closer_.detach();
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
  if (player == nullptr || output->paused_.load(std::memory_order_relaxed)) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
  if (!player->Render(samples, count)) {
    output->lock_misses_.fetch_add(1, std::memory_order_relaxed);
  }
  output->rendered_frames_.fetch_add(count, std::memory_order_relaxed);
  if (SoundTap* tap = output->tap_.load(std::memory_order_relaxed)) tap->Put(samples, count);
  const int gain = output->gain_.load(std::memory_order_relaxed);
  if (gain != 256) {
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(samples[i] * gain / 256);
  }
}

}  // namespace host
