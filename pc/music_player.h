// The MOD music player component. It plays from the "timer interrupt", which
// on this machine is the host's audio thread: Render is called there, and
// Start and Stop hand the playback over to it under a lock that Render only
// ever tries (it plays silence rather than wait).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace pc {

class Host;
struct Playback;

enum PlayerStatusCode : uint16_t {
  kPlayerPlaying = 0,         // loaded and playing
  kPlayerBadFile = 1,         // cannot be opened, or not a 4-channel ProTracker module
  kPlayerAlreadyPlaying = 2,  // music plays already; nothing loaded
  kPlayerOutOfMemory = 4,     // the module does not fit in the player's memory
};

inline constexpr uint8_t kDeviceSoundBlaster = 7;

struct MusicPlayerSettings {
  // The memory the machine has free for a module, as DOS would report it.
  size_t memory_bytes = 400 * 1024;
};

class MusicPlayer {
 public:
  explicit MusicPlayer(const MusicPlayerSettings& settings = {});
  ~MusicPlayer();

  // Nothing to prepare: each module gets its own library context at Start.
  void Init() {}
  void SetChannelLevels(const std::array<uint16_t, 4>& levels);
  // Loads the whole module (at most 52 characters of the name are taken) and
  // starts it at `rate` Hz on `device`, looping. Returns a PlayerStatusCode.
  uint16_t Start(Host& host, uint16_t device, uint16_t rate, uint16_t effects, uint16_t end_mode,
                 const std::string& file_name);
  void Stop();

  // The host's audio side. The output rate is set once, before the program
  // starts. Render writes `frames` mono samples at that rate (silence when
  // nothing plays) and never blocks. It returns false when Start or Stop
  // held the lock just then and silence went out in place of the music: an
  // underrun the host counts.
  void SetOutputRate(int rate_hz) { output_rate_hz_ = rate_hz; }
  int output_rate_hz() const { return output_rate_hz_; }
  bool Render(int16_t* samples, size_t frames);

  bool playing() const { return playing_; }

 private:
  MusicPlayerSettings settings_;
  bool playing_ = false;
  std::array<uint16_t, 4> levels_{255, 255, 255, 255};
  int output_rate_hz_ = 44100;
  std::mutex mutex_;                    // guards playback_
  std::unique_ptr<Playback> playback_;  // rendered by the audio thread
};

}  // namespace pc
