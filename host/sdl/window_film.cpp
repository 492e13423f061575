/*
 * Records the window into a WebM film on two threads. The window's thread calls Picture and Sound,
 * which skip unchanged screens, pad silence and queue jobs under mutex_. Work, started by Start,
 * hands each job in order to FilmEncoder. Finish sets ending_, waits until Work has drained the
 * queue, then closes the file. The destructor does the same stop when Finish was never called.
 */
#include "host/sdl/window_film.h"

#include <algorithm>

#if TESSARON_HAVE_RECORD
#include "host/record/screen_film.h"
#include "host/record/webm_writer.h"
#endif

namespace host {
namespace {

// The VGA's refresh: the film's clock.
constexpr int kFilmHz = 70;
// The film's frame, as --record's.
constexpr int kFilmWidth = 960;
constexpr int kFilmHeight = 720;
// Pictures waiting for the encoder beyond this many are left out: a third
// of a second of a screen that changes at every refresh.
constexpr int kMostQueuedPictures = 24;
// Without music, the film's sound is filled with silence up to this far
// behind the clock, so that music that starts later is heard when it starts.
constexpr uint64_t kSilenceLagUs = 100000;

}  // namespace

#if TESSARON_HAVE_RECORD
// Owns the WebM writer and the ScreenFilm that scales frames into it. Only one thread at a time
// uses it: Start, then the worker, then Finish after the join.
class FilmEncoder {
 public:
  bool Open(const std::filesystem::path& path, int sound_rate_hz, Look look, std::string& error) {
    WebmSettings settings;
    settings.width = kFilmWidth;
    settings.height = kFilmHeight;
    settings.frames_per_second = kFilmHz;
    // A silent film still has a sound track, silent: every rate will do.
    settings.sound_rate_hz = sound_rate_hz > 0 ? sound_rate_hz : 48000;
    if (!writer_.Open(path.string(), settings)) {
      error = writer_.error();
      return false;
    }
    film_ = std::make_unique<ScreenFilm>(writer_, FilmSize{kFilmWidth, kFilmHeight}, look);
    return true;
  }
  bool Picture(const pc::Frame& frame, int64_t tick) { return film_->AddFrame(frame, tick); }
  bool Sound(const std::vector<int16_t>& samples) {
    return samples.empty() || writer_.AddSound(samples.data(), samples.size());
  }
  bool Finish(int64_t end_tick) { return writer_.Finish(end_tick); }
  const std::string& error() const { return writer_.error(); }
  int pictures() const { return film_->pictures(); }

 private:
  WebmWriter writer_;
  std::unique_ptr<ScreenFilm> film_;
};
#else
// Without the recording module every call fails, so Start always returns nothing and puts the
// reason in `error`.
class FilmEncoder {
 public:
  bool Open(const std::filesystem::path&, int, Look, std::string& error) {
    error = "this build cannot film (it was made without FFmpeg's libraries)";
    return false;
  }
  bool Picture(const pc::Frame&, int64_t) { return false; }
  bool Sound(const std::vector<int16_t>&) { return false; }
  bool Finish(int64_t) { return false; }
  const std::string& error() const { return error_; }
  int pictures() const { return 0; }

 private:
  std::string error_ = "this build cannot film";
};
#endif

std::unique_ptr<WindowFilm> WindowFilm::Start(const std::filesystem::path& temporary,
                                              int sound_rate_hz, Look look, uint64_t now_us,
                                              std::string& error) {
  std::unique_ptr<WindowFilm> film(new WindowFilm());
  film->temporary_ = temporary;
  film->encoder_ = std::make_unique<FilmEncoder>();
  // On failure no worker was started, so the destructor has nothing to join.
  if (!film->encoder_->Open(temporary, sound_rate_hz, look, error)) return nullptr;
  film->start_us_ = now_us;
  film->sound_rate_hz_ = sound_rate_hz > 0 ? sound_rate_hz : 48000;
  // The object stays where the unique_ptr points, so the raw pointer given to the thread stays
  // valid until Finish or the destructor joins it.
  film->worker_ = std::thread([raw = film.get()] { raw->Work(); });
  return film;
}

WindowFilm::~WindowFilm() {
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
}

int64_t WindowFilm::TickAt(uint64_t now_us) const {
  // Counts whole refreshes since the start, truncated: 1,000,000 us give tick 70, 14,000 us give 0
  // (0.98), and 14,300 us give 1.
  return static_cast<int64_t>((now_us - start_us_) * kFilmHz / 1000000);
}

void WindowFilm::Picture(const pc::Machine& machine, uint64_t now_us) {
  const int64_t tick = TickAt(now_us);
  // Takes at most one picture per tick; further calls in the same refresh stop before the
  // signature is computed.
  if (tick <= last_tick_) return;
  const uint64_t now_ms = now_us / 1000;
  const ScreenSignature signature = SignatureAt(machine.vga, machine.mouse, now_ms);
  if (have_signature_ && signature == signature_) return;
  {
    std::lock_guard lock(mutex_);
    // Only this thread adds pictures, so the count checked here can only fall before the push
    // below.
    if (queued_pictures_ >= kMostQueuedPictures) {
      // Left out (counted once a tick); the signature stays, so the next
      // look tries again.
      if (tick != last_dropped_tick_) ++dropped_;
      last_dropped_tick_ = tick;
      return;
    }
  }
  Job job;
  job.picture = true;
  job.tick = tick;
  pc::ScanOut(machine.vga, machine.mouse, now_ms, job.frame);
  have_signature_ = true;
  signature_ = signature;
  last_tick_ = tick;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++queued_pictures_;
  }
  wake_.notify_one();
}

void WindowFilm::Sound(const std::vector<int16_t>& samples, bool playing, uint64_t now_us) {
  Job job;
  job.sound = samples;
  if (!playing) {
    const uint64_t behind_us =
        now_us - start_us_ > kSilenceLagUs ? now_us - start_us_ - kSilenceLagUs : 0;
    const uint64_t due = behind_us * static_cast<uint64_t>(sound_rate_hz_) / 1000000;
    // For example, at 48000 Hz and 1.1 s since the start, due is 48000. With 40000 samples already
    // sent and 1000 arriving, the batch is stretched with zeros to 8000.
    if (sound_samples_ + job.sound.size() < due) {
      job.sound.resize(static_cast<size_t>(due - sound_samples_), 0);
    }
  }
  if (job.sound.empty()) return;
  sound_samples_ += job.sound.size();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WindowFilm::Work() {
  bool failed = false;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
      // The queue is empty here only once ending_ is set, so every job queued before the stop is
      // encoded or discarded first.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // After a failure the rest is only taken off the queue; Finish tells.
    if (!failed) {
      failed = job.picture ? !encoder_->Picture(job.frame, job.tick) : !encoder_->Sound(job.sound);
    }
    // The count drops only after encoding, so the picture being encoded still counts against
    // kMostQueuedPictures.
    if (job.picture) {
      std::lock_guard lock(mutex_);
      --queued_pictures_;
    }
  }
}

WindowFilm::Summary WindowFilm::Finish(uint64_t now_us, std::string& error) {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  // Returns only after Work has emptied the queue, so the encoder is read here with no other
  // thread beside it.
  worker_.join();
  Summary summary;
  summary.seconds = static_cast<double>(now_us - start_us_) / 1e6;
  summary.pictures = encoder_->pictures();
  summary.dropped = dropped_;
  // The film ends one tick past the current one. A writer that already failed is not finished, and
  // its error is passed on.
  if (encoder_->error().empty()) encoder_->Finish(TickAt(now_us) + 1);
  error = encoder_->error();
  return summary;
}

}  // namespace host
