/*
 * Emulates only the DSP reset handshake on three ports that Install registers: a reset write arms
 * an answer, the status port reports when the next data read will give AAh, and the data port
 * counts reads until the configured one answers.
 */
#include "pc/sound_blaster.h"

namespace pc {

void SoundBlasterDsp::Install(IoPorts& ports, const SoundBlasterSettings& settings) {
  settings_ = settings;
  if (!settings.present) return;
  const uint16_t base = settings.base_port;
  ports.RegisterWrite(base + 0x6, [this](uint16_t, uint8_t value) { WriteReset(value); });
  ports.RegisterRead(base + 0xA, [this](uint16_t) { return ReadData(); });
  ports.RegisterRead(base + 0xE, [this](uint16_t) { return ReadStatus(); });
}

void SoundBlasterDsp::WriteReset(uint8_t value) {
  if (value & 1) {
    in_reset_ = true;
    answer_due_ = false;
  } else if (in_reset_) {
    in_reset_ = false;
    answer_due_ = true;
    reads_since_reset_ = 0;
  }
}

uint8_t SoundBlasterDsp::ReadData() {
  if (!answer_due_) return 0xFF;
  ++reads_since_reset_;
  // With answer_after_reads 3, reads one and two give FFh and the third AAh.
  if (reads_since_reset_ < settings_.answer_after_reads) return 0xFF;
  answer_due_ = false;
  return 0xAA;
}

uint8_t SoundBlasterDsp::ReadStatus() const {
  const bool ready = answer_due_ && reads_since_reset_ + 1 >= settings_.answer_after_reads;
  return ready ? 0xFF : 0x7F;
}

}  // namespace pc
