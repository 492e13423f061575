#include "host/record/recording.h"

#include "pc/host.h"

namespace host {

bool Recording::Open(const std::string& path, FilmSize size, int sound_rate_hz, Look look) {
  WebmSettings settings;
  settings.width = size.width;
  settings.height = size.height;
  settings.frames_per_second = kRefreshHz;
  settings.sound_rate_hz = sound_rate_hz;
  if (!writer_.Open(path, settings)) return false;
  film_ = std::make_unique<ScreenFilm>(writer_, size, look);
  return true;
}

void Recording::Attach(std::function<void(pc::Machine& machine, uint64_t to_ms)>& clock_observer,
                       std::function<void(const int16_t* samples, size_t count)>& audio_sink) {
  clock_observer = [this](pc::Machine& machine, uint64_t to_ms) {
    clock_ms_ = to_ms;
    if (!film_->Advance(machine.vga, machine.mouse, to_ms)) throw pc::HostStop{2, error()};
  };
  auto other = std::move(audio_sink);
  audio_sink = [this, other](const int16_t* samples, size_t count) {
    if (other) other(samples, count);
    if (!writer_.AddSound(samples, count)) throw pc::HostStop{2, error()};
  };
}

bool Recording::Finish(const pc::Machine& machine) {
  if (failed()) return false;
  // The picture at the run's last moment (the first one, when the run ended
  // at once), then the film ends with the tick after it.
  if (!film_->Advance(machine.vga, machine.mouse, clock_ms_)) return false;
  return writer_.Finish(FirstTickAfter(clock_ms_));
}

}  // namespace host
