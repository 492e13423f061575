/*
 * Wraps one libxmp context owned for the object's life: Start loads and starts a module, and until
 * it succeeds SetChannelLevels does nothing and Mix writes silence.
 */
#include "pc/mod_mixer.h"

#include <xmp.h>

#include <cstring>

namespace pc {

ModMixer::ModMixer() : context_(xmp_create_context()) {}

// Undoes only as much as Start got through, in reverse order.
ModMixer::~ModMixer() {
  auto* context = static_cast<xmp_context>(context_);
  if (context == nullptr) return;
  if (started_) xmp_end_player(context);
  if (loaded_) xmp_release_module(context);
  xmp_free_context(context);
}

bool ModMixer::Start(const std::vector<uint8_t>& module, int rate_hz) {
  auto* context = static_cast<xmp_context>(context_);
  if (context == nullptr || module.empty()) return false;
  if (xmp_load_module_from_memory(context, module.data(), static_cast<long>(module.size())) != 0) {
    return false;
  }
  loaded_ = true;
  if (xmp_start_player(context, rate_hz, XMP_FORMAT_8BIT | XMP_FORMAT_MONO) != 0) return false;
  started_ = true;
  // The drivers of the time played sample points as they were.
  xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
  return true;
}

void ModMixer::SetChannelLevels(const std::array<uint16_t, 4>& levels) {
  if (!started_) return;
  auto* context = static_cast<xmp_context>(context_);
  for (int channel = 0; channel < 4; ++channel) {
    // Only the low byte of a level counts, scaled to libxmp's percent: 255 gives 99, 128 gives 50.
    xmp_channel_vol(context, channel, (levels[channel] & 0xFF) * 100 / 256);
  }
}

void ModMixer::Mix(int8_t* samples, int count) {
  // A failed play call also yields silence rather than stale samples.
  if (!started_ || xmp_play_buffer(static_cast<xmp_context>(context_), samples, count, 0) != 0) {
    std::memset(samples, 0, static_cast<size_t>(count));
  }
}

}  // namespace pc
