// The window filmed (Ctrl+Alt+F5): the monitor's pictures at the VGA's
// 70 Hz and the card's sound, VP9 and Opus in WebM through the film module
// that --record uses. The window's thread only takes the pictures (a scan
// of 320 x 200 or 720 x 400 pixels when the screen changed) and hands them
// over; scaling and encoding run on a thread of their own. When that thread
// falls behind, pictures are left out of the film (never out of the
// window), and the film counts them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/change_tracker.h"
#include "pc/machine.h"
#include "pc/scanout.h"
#include "window_kit/look.h"

namespace host {

class FilmEncoder;

class WindowFilm {
 public:
  struct Summary {
    double seconds = 0;
    int pictures = 0;  // pictures encoded
    int dropped = 0;   // pictures left out because the encoder fell behind
  };

  // Starts a film into `temporary` at `now_us` of the host clock, with sound
  // at `sound_rate_hz` (0: no sound device, the film is silent). Nothing,
  // with `error` set, when the film module is not there or the file cannot
  // be written.
  static std::unique_ptr<WindowFilm> Start(const std::filesystem::path& temporary,
                                           int sound_rate_hz, Look look, uint64_t now_us,
                                           std::string& error);
  ~WindowFilm();

  // The monitor at `now_us`: a picture when it changed since the last one.
  void Picture(const pc::Machine& machine, uint64_t now_us);
  // The card's sound that came; while no music plays, silence keeps the
  // sound with the pictures.
  void Sound(const std::vector<int16_t>& samples, bool playing, uint64_t now_us);
  // Ends the film at `now_us`; `error` is set when it could not be written.
  Summary Finish(uint64_t now_us, std::string& error);

  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  WindowFilm() = default;
  void Work();
  int64_t TickAt(uint64_t now_us) const;

  std::filesystem::path temporary_;
  std::unique_ptr<FilmEncoder> encoder_;
  uint64_t start_us_ = 0;
  int sound_rate_hz_ = 0;
  uint64_t sound_samples_ = 0;
  int64_t last_tick_ = -1;
  bool have_signature_ = false;
  ScreenSignature signature_;
  int dropped_ = 0;
  int64_t last_dropped_tick_ = -1;

  // Handed to the encoding thread.
  struct Job {
    bool picture = false;
    int64_t tick = 0;
    pc::Frame frame;
    std::vector<int16_t> sound;
  };
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  int queued_pictures_ = 0;
  bool ending_ = false;
  std::thread worker_;
};

}  // namespace host
