// The window's sound card: an audio device, and so an audio thread, only
// while the music plays. SDL's dummy driver stands in for a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../damaged_modules.h"
#include "host/sdl/audio_output.h"
#include "pc/host.h"
#include "pc/music_player.h"

namespace {

// Hands the player its module; the player needs nothing else of a host.
class ModuleHost : public pc::Host {
 public:
  uint64_t NowMs() const override { return 0; }
  void Wait(pc::Machine& /*machine*/, uint32_t /*ms*/) override {}
  void Poll(pc::Machine& /*machine*/, PollKind /*kind*/) override {}
  pc::ChildRun RunChild(pc::Machine& /*machine*/, const std::string& /*file*/,
                        const std::string& /*command_line*/) override {
    return {};
  }
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& /*name*/,
                                               size_t /*max_bytes*/) override {
    // The smallest module the player takes: one pattern and a few bytes of
    // its one sample.
    auto bytes = damaged_modules::CutModuleWithInvertLoop();
    bytes.resize(bytes.size() + 10, 0x40);
    return bytes;
  }
};

// SDL names the threads of its output devices "SDLAudioP<n>".
int AudioThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("SDLAudioP", 0) == 0) ++count;
  }
  return count;
}

// A device's thread names itself once it runs, and a device being closed
// goes in the background, so a thread may come and go a moment after the
// call: this waits until the count has held for 100 ms.
bool AudioThreadsBecome(int count) {
  int held = 0;
  for (int look = 0; look < 500 && held < 10; ++look) {
    held = AudioThreads() == count ? held + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return held >= 10;
}

TEST(AudioOutput, TheDeviceIsOpenOnlyWhileTheMusicPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ModuleHost host;
  pc::MusicPlayer player;
  {
    host::AudioOutput audio;
    ASSERT_TRUE(audio.open());
    // The look for the device at the start leaves no thread behind.
    EXPECT_TRUE(AudioThreadsBecome(0));
    player.SetOutputRate(audio.rate_hz());
    audio.Attach(player);
    audio.Follow(player);
    EXPECT_EQ(audio.opened(), 0);

    ASSERT_EQ(player.Start(host, pc::kDeviceSoundBlaster, 10000, 0, 4, "MUSIC.MOD"),
              pc::kPlayerPlaying);
    audio.Follow(player);
    EXPECT_EQ(audio.opened(), 1);
    EXPECT_TRUE(AudioThreadsBecome(1));

    player.Stop();
    audio.Follow(player);
    EXPECT_TRUE(AudioThreadsBecome(0));

    // Started again right after a stop: the old device is closed first.
    ASSERT_EQ(player.Start(host, pc::kDeviceSoundBlaster, 10000, 0, 4, "MUSIC.MOD"),
              pc::kPlayerPlaying);
    audio.Follow(player);
    player.Stop();
    audio.Follow(player);
    ASSERT_EQ(player.Start(host, pc::kDeviceSoundBlaster, 10000, 0, 4, "MUSIC.MOD"),
              pc::kPlayerPlaying);
    audio.Follow(player);
    EXPECT_EQ(audio.opened(), 3);
    EXPECT_TRUE(AudioThreadsBecome(1));

    // The end: no more callbacks, and nothing opens again.
    audio.Close();
    player.Stop();
    audio.Follow(player);
    ASSERT_EQ(player.Start(host, pc::kDeviceSoundBlaster, 10000, 0, 4, "MUSIC.MOD"),
              pc::kPlayerPlaying);
    audio.Follow(player);
    EXPECT_EQ(audio.opened(), 3);
    player.Stop();
  }
  // The device left open at the end goes with the audio subsystem.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_EQ(AudioThreads(), 0);
}

}  // namespace
