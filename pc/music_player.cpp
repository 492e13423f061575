#include "pc/music_player.h"

#include <cstring>

#include "pc/host.h"

namespace pc {

void MusicPlayer::Init() { initialised_ = true; }

void MusicPlayer::SetChannelLevels(const std::array<uint16_t, 4>& levels) { levels_ = levels; }

uint16_t MusicPlayer::Start(Host& host, uint16_t device, uint16_t /*rate*/,
                            uint16_t /*effects*/, uint16_t /*end_mode*/,
                            const std::string& file_name) {
  if (playing_) return kPlayerAlreadyPlaying;
  const std::string name = file_name.substr(0, 52);
  // One byte past the budget tells a module that would not fit.
  const auto bytes = host.ReadFile(name, settings_.memory_bytes + 1);
  if (!bytes || bytes->size() < 1084 || std::memcmp(bytes->data() + 1080, "M.K.", 4) != 0) {
    return kPlayerBadFile;
  }
  if (bytes->size() > settings_.memory_bytes) return kPlayerOutOfMemory;
  device_ = static_cast<uint8_t>(device);
  playing_ = true;
  return kPlayerPlaying;
}

void MusicPlayer::Stop() { playing_ = false; }

void MusicPlayer::Render(int16_t* samples, size_t frames) {
  for (size_t i = 0; i < frames; ++i) samples[i] = 0;
}

}  // namespace pc
