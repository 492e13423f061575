// The MOD music player component. It plays from the "timer interrupt", which
// on this machine is the host's audio thread.
//
// This is the interface and its bookkeeping; the sound it makes is rendered
// by the mixer behind Render().
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pc {

class Host;

enum PlayerStatusCode : uint16_t {
  kPlayerPlaying = 0,        // loaded and playing
  kPlayerBadFile = 1,        // cannot be opened or read as a module
  kPlayerAlreadyPlaying = 2, // music plays already; nothing loaded
  kPlayerOutOfMemory = 4,    // the module does not fit in the player's memory
};

struct MusicPlayerSettings {
  // The memory the machine has free for a module, as DOS would report it.
  size_t memory_bytes = 400 * 1024;
};

class MusicPlayer {
 public:
  explicit MusicPlayer(const MusicPlayerSettings& settings = {}) : settings_(settings) {}

  void Init();
  void SetChannelLevels(const std::array<uint16_t, 4>& levels);
  // File name: at most 52 characters are taken.
  uint16_t Start(Host& host, uint16_t device, uint16_t rate, uint16_t effects,
                 uint16_t end_mode, const std::string& file_name);
  void Stop();

  // The host's audio side. The output rate is set once, before the program
  // starts; Render is called from the host's audio thread only, must never
  // block, and writes `frames` mono samples at that rate (silence when
  // nothing plays).
  void SetOutputRate(int rate_hz) { output_rate_hz_ = rate_hz; }
  int output_rate_hz() const { return output_rate_hz_; }
  void Render(int16_t* samples, size_t frames);

  bool playing() const { return playing_; }
  bool initialised() const { return initialised_; }
  uint8_t device() const { return device_; }

 private:
  MusicPlayerSettings settings_;
  bool initialised_ = false;
  bool playing_ = false;
  uint8_t device_ = 0;
  std::array<uint16_t, 4> levels_{255, 255, 255, 255};
  int output_rate_hz_ = 44100;
};

}  // namespace pc
