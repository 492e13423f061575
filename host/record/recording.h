// A headless run filmed: `--record FILE.webm`. The film's clock is the run's
// virtual clock; its sound is what a --wav file of the run would hold.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/record/screen_film.h"
#include "host/record/webm_writer.h"
#include "pc/machine.h"

namespace host {

class Recording {
 public:
  Recording() = default;
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  // Opens the film beside `path` (under a temporary name). False with
  // error() set.
  bool Open(const std::string& path, FilmSize size, int sound_rate_hz, Look look = Look::kSharp);

  // Films the run whose clock and sound these hooks of the headless run's
  // settings follow: the pictures as the clock moves, the sound after
  // whatever else listens to it. A film that cannot be written stops the run
  // (status 2, with error() as its message).
  void Attach(std::function<void(pc::Machine& machine, uint64_t to_ms)>& clock_observer,
              std::function<void(const int16_t* samples, size_t count)>& audio_sink);

  // After the run: the film ends where the run's clock stopped and takes
  // its name. False with error() set; the temporary file is then removed.
  bool Finish(const pc::Machine& machine);

  bool failed() const { return !writer_.error().empty(); }
  const std::string& error() const { return writer_.error(); }
  // How long the film is, in milliseconds of the run.
  uint64_t length_ms() const { return clock_ms_; }

 private:
  WebmWriter writer_;
  std::unique_ptr<ScreenFilm> film_;
  uint64_t clock_ms_ = 0;
};

}  // namespace host
