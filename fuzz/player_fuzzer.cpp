// libFuzzer target: whatever bytes lie beside the program as its music go
// through the player as the issue starts it (validation, load), then 20 s of
// music are rendered, once for each device the issue can choose.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/host.h"
#include "pc/music_player.h"

namespace {

// A host whose every file holds the fuzzer's bytes; nothing else is asked.
class OneFileHost final : public pc::Host {
 public:
  OneFileHost(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t NowMs() const override { return 0; }
  void Wait(pc::Machine&, uint32_t) override {}
  void Poll(pc::Machine&, PollKind) override {}
  pc::ChildRun RunChild(pc::Machine&, const std::string&, const std::string&) override {
    return {};
  }
  std::optional<std::vector<uint8_t>> ReadFile(const std::string&, size_t max_bytes) override {
    return std::vector<uint8_t>(data_, data_ + std::min(size_, max_bytes));
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

constexpr int kOutputRateHz = 8000;
constexpr int kSeconds = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const uint16_t device : {0, 7}) {
    OneFileHost host(data, size);
    pc::MusicPlayer player;
    player.SetOutputRate(kOutputRateHz);
    player.Init();
    player.SetChannelLevels({255, 200, 128, 0});
    // The issue's own call: 10 kHz, every effect, looping.
    if (player.Start(host, device, 10000, 0, 4, "MUSIC.mod") != pc::kPlayerPlaying) return 0;
    std::vector<int16_t> samples(kOutputRateHz / 10);
    for (int block = 0; block < kSeconds * 10; ++block)
      player.Render(samples.data(), samples.size());
    player.Stop();
  }
  return 0;
}
