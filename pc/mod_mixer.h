// A ProTracker module mixed the way the card's driver did: 8-bit mono at the
// requested rate, no interpolation between sample points. Built on libxmp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

class ModMixer {
 public:
  ModMixer();
  ~ModMixer();
  ModMixer(const ModMixer&) = delete;
  ModMixer& operator=(const ModMixer&) = delete;

  // Loads a module from memory (the bytes may be dropped afterwards) and
  // starts it at `rate_hz`, looping forever. False when the bytes are not a
  // module libxmp can play.
  bool Start(const std::vector<uint8_t>& module, int rate_hz);

  // Levels of the four channels, 0..255: a note sounds at volume x level / 256.
  void SetChannelLevels(const std::array<uint16_t, 4>& levels);

  // The next `count` signed 8-bit samples.
  void Mix(int8_t* samples, int count);

 private:
  void* context_ = nullptr;  // xmp_context
  bool loaded_ = false;
  bool started_ = false;
};

}  // namespace pc
