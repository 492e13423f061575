// The Sound Blaster's digital sound processor, as far as its reset handshake
// goes: write 1 then 0 to base+6, then base+0Eh shows data ready in bit 7 and
// base+0Ah reads AAh. Sound itself goes through the music player.
#pragma once

#include <cstdint>

#include "pc/ports.h"

namespace pc {

struct SoundBlasterSettings {
  bool present = false;
  uint16_t base_port = 0x220;
  // The DSP answers AAh from this read of the data port after a reset on
  // (1 = at once). A slow card needs more reads.
  int answer_after_reads = 1;
};

class SoundBlasterDsp {
 public:
  // Registers the card's ports when it is present.
  void Install(IoPorts& ports, const SoundBlasterSettings& settings);

 private:
  void WriteReset(uint8_t value);
  uint8_t ReadData();
  uint8_t ReadStatus() const;

  SoundBlasterSettings settings_;
  bool in_reset_ = false;
  bool answer_due_ = false;  // a reset ended and AAh has not been read yet
  int reads_since_reset_ = 0;
};

}  // namespace pc
