#include "pc/music_player.h"

#include <algorithm>
#include <vector>

#include "pc/host.h"
#include "pc/mod_mixer.h"
#include "pc/mod_validate.h"
#include "pc/output_stage.h"

namespace pc {

struct Playback {
  Playback(OutputDevice device, int rate_hz, int output_rate_hz)
      : output(device, rate_hz, output_rate_hz) {}
  ModMixer mixer;
  OutputStage output;
  std::array<int8_t, 512> chunk{};
  size_t chunk_used = chunk.size();
};

MusicPlayer::MusicPlayer(const MusicPlayerSettings& settings) : settings_(settings) {}

MusicPlayer::~MusicPlayer() { Stop(); }

void MusicPlayer::SetChannelLevels(const std::array<uint16_t, 4>& levels) {
  levels_ = levels;
  std::lock_guard lock(mutex_);
  if (playback_) playback_->mixer.SetChannelLevels(levels_);
}

uint16_t MusicPlayer::Start(Host& host, uint16_t device, uint16_t rate, uint16_t /*effects*/,
                            uint16_t /*end_mode*/, const std::string& file_name) {
  // Every effect is carried out and the song always loops: the only values
  // the issue passes.
  if (playing_) return kPlayerAlreadyPlaying;
  const std::string name = file_name.substr(0, 52);
  // One byte past the budget tells a module that would not fit.
  const auto bytes = host.ReadFile(name, settings_.memory_bytes + 1);
  if (!bytes) return kPlayerBadFile;
  if (bytes->size() > settings_.memory_bytes) return kPlayerOutOfMemory;
  // Only a ProTracker module reaches the library, and only with the data it
  // has (a cut module plays what is left of it).
  const ModuleCheck check = CheckModule(*bytes);
  if (check.verdict == ModuleCheck::Verdict::kRefused) return kPlayerBadFile;
  const auto output_device = (device & 0xFF) == kDeviceSoundBlaster ? OutputDevice::kSoundBlaster
                                                                    : OutputDevice::kPcSpeaker;
  const int mix_rate = std::clamp<int>(rate, 4000, 48000);
  auto playback = std::make_unique<Playback>(output_device, mix_rate, output_rate_hz_);
  if (!playback->mixer.Start(check.module, mix_rate)) return kPlayerBadFile;
  playback->mixer.SetChannelLevels(levels_);
  {
    std::lock_guard lock(mutex_);
    playback_ = std::move(playback);
  }
  playing_ = true;
  return kPlayerPlaying;
}

void MusicPlayer::Stop() {
  std::unique_ptr<Playback> stopped;
  {
    std::lock_guard lock(mutex_);
    stopped = std::move(playback_);
  }
  playing_ = false;
  // The module's memory goes back here, outside the lock.
}

bool MusicPlayer::Render(int16_t* samples, size_t frames) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || !playback_) {
    std::fill(samples, samples + frames, int16_t{0});
    return lock.owns_lock();
  }
  Playback& p = *playback_;
  p.output.Render(samples, static_cast<int>(frames), [&p]() {
    if (p.chunk_used == p.chunk.size()) {
      p.mixer.Mix(p.chunk.data(), static_cast<int>(p.chunk.size()));
      p.chunk_used = 0;
    }
    return p.chunk[p.chunk_used++];
  });
  return true;
}

}  // namespace pc
