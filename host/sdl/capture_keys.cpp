/*
 * Turns the window's own keys into captures, pause, volume changes and look changes, and reports
 * each one in the window title and on standard error. Press maps a key through WindowKeyFor and
 * dispatches it. The sound and film toggles each make a SoundCapture or WindowFilm on a temporary
 * file from CaptureFolder::Begin and keep it until the key comes again. While either one runs, the
 * SoundTap is open and Tick feeds them its samples and the film its pictures; a finish closes the
 * writer, then CaptureFolder::Finish names the file or Abandon removes it. Volume, mute and look
 * are kept in WindowSettings and saved after each change.
 */
#include "host/sdl/capture_keys.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "host/headless/png_writer.h"
#include "host/headless/wav_writer.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/presenter.h"
#include "host/sdl/window_film.h"
#include "pc/scanout.h"
#include "window_kit/window_place.h"

namespace host {
namespace {

// Said after a capture folder that cannot be written.
constexpr const char* kOtherFolder = " (--capture-dir DIR names another)";

// How long the title shows a capture's name or a setting.
constexpr uint64_t kNoticeUs = 2000000;

// One decimal place: 12.345 gives "12.3 s".
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

}  // namespace

// The WAV key's file: the card's samples as they come, under a temporary
// name until the key is pressed again.
class SoundCapture {
 public:
  // writer_ is declared after temporary_, so temporary_ is already set when the writer opens the
  // file; ok() tells whether that open worked.
  SoundCapture(std::filesystem::path temporary, int rate_hz)
      : temporary_(std::move(temporary)),
        rate_hz_(rate_hz),
        writer_(temporary_.string(), rate_hz) {}
  bool ok() const { return writer_.ok(); }
  void Write(const std::vector<int16_t>& samples) {
    writer_.Write(samples.data(), samples.size());
    samples_ += samples.size();
  }
  bool full() const { return writer_.full(); }
  bool Close() { return writer_.Close(); }
  const std::filesystem::path& temporary() const { return temporary_; }
  // The samples counted by Write, divided by the rate given at the start.
  double seconds() const { return static_cast<double>(samples_) / rate_hz_; }

 private:
  std::filesystem::path temporary_;
  int rate_hz_;
  WavWriter writer_;
  uint64_t samples_ = 0;
};

// Pause takes Alt without Ctrl, and every other key takes Ctrl. For example, Ctrl+Alt+F5 and
// Ctrl+Shift+F5 both film, while Ctrl+Alt+F6 gives kNone and so goes to the PC. Shift is ignored
// on F6 to F11.
WindowKey WindowKeyFor(SDL_Scancode key, uint16_t sdl_modifiers) {
  const bool ctrl = (sdl_modifiers & KMOD_CTRL) != 0;
  const bool alt = (sdl_modifiers & KMOD_ALT) != 0;
  const bool shift = (sdl_modifiers & KMOD_SHIFT) != 0;
  if (key == SDL_SCANCODE_PAUSE) return alt && !ctrl ? WindowKey::kPause : WindowKey::kNone;
  if (!ctrl) return WindowKey::kNone;
  switch (key) {
    case SDL_SCANCODE_F5:
      if (alt || shift) return WindowKey::kFilm;
      return WindowKey::kScreenshot;
    case SDL_SCANCODE_F6:
      return alt ? WindowKey::kNone : WindowKey::kSound;
    case SDL_SCANCODE_F7:
      return alt ? WindowKey::kNone : WindowKey::kMute;
    case SDL_SCANCODE_F8:
      return alt ? WindowKey::kNone : WindowKey::kQuieter;
    case SDL_SCANCODE_F9:
      return alt ? WindowKey::kNone : WindowKey::kLouder;
    case SDL_SCANCODE_F11:
      return alt ? WindowKey::kNone : WindowKey::kLook;
    default:
      return WindowKey::kNone;
  }
}

CaptureKeys::CaptureKeys(Presenter& presenter, AudioOutput& audio, CaptureSettings settings)
    : presenter_(presenter),
      audio_(audio),
      folder_(std::move(settings.directory)),
      settings_file_(std::move(settings.settings_file)),
      settings_(LoadWindowSettings(settings_file_)) {
  // --look is this run's; only the key changes what is kept.
  presenter_.set_look(settings.look.value_or(settings_.look));
  ApplyVolume();
  // From here on the audio output hands samples to tap_; the destructor takes the tap away before
  // tap_ is destroyed.
  audio_.set_tap(&tap_);
}

CaptureKeys::~CaptureKeys() {
  // Any capture still running has its temporary file removed, so Finish must be called first to
  // keep it.
  audio_.set_tap(nullptr);
  // Finish was not reached (the run broke off): no half-made file stays.
  if (sound_capture_) CaptureFolder::Abandon(sound_capture_->temporary());
  if (film_) {
    // The path is copied out because it belongs to film_, and film_ is destroyed before its file
    // is removed.
    const std::filesystem::path temporary = film_->temporary();
    film_.reset();
    CaptureFolder::Abandon(temporary);
  }
}

bool CaptureKeys::Press(const SDL_KeyboardEvent& event, const pc::Machine& machine, uint64_t now_us,
                        bool may_pause) {
  const WindowKey key = WindowKeyFor(event.keysym.scancode, event.keysym.mod);
  // A false result lets the PC have the key, including Pause while a child program has the screen.
  if (key == WindowKey::kNone || (key == WindowKey::kPause && !may_pause)) return false;
  // A held key does its work once; the volume steps on as it repeats.
  if (event.repeat && key != WindowKey::kQuieter && key != WindowKey::kLouder) return true;
  switch (key) {
    case WindowKey::kScreenshot:
      Screenshot(machine, now_us);
      break;
    case WindowKey::kFilm:
      ToggleFilm(machine, now_us);
      break;
    case WindowKey::kSound:
      ToggleSound(now_us);
      break;
    case WindowKey::kPause:
      TogglePause(now_us);
      break;
    case WindowKey::kMute:
    case WindowKey::kQuieter:
    case WindowKey::kLouder:
      ChangeVolume(key, now_us);
      break;
    case WindowKey::kLook:
      ToggleLook(now_us);
      break;
    case WindowKey::kNone:
      break;
  }
  return true;
}

void CaptureKeys::Notice(const std::string& title, const std::string& message, uint64_t now_us) {
  // Volume and look notices pass an empty message, so they show only in the title.
  if (!message.empty()) std::cerr << "tessaron: " << message << "\n";
  notice_ = title;
  notice_end_us_ = now_us + kNoticeUs;
  ShowTitle();
}

void CaptureKeys::ShowTitle() {
  // For example, the base title + " (paused) - volume 60%".
  std::string title = kMagazineWindowTitle;
  if (paused_) title += " (paused)";
  if (!notice_.empty()) title += " - " + notice_;
  SDL_SetWindowTitle(presenter_.window(), title.c_str());
}

void CaptureKeys::Screenshot(const pc::Machine& machine, uint64_t now_us) {
  std::string error;
  const auto temporary = folder_.Begin("png", error);
  if (!temporary) {
    error += kOtherFolder;
    Notice("cannot save the screenshot", error, now_us);
    return;
  }
  // The picture the monitor shows now, at the PC's own size: what a
  // headless run's `shot` writes.
  pc::Frame frame;
  // now_us / 1000 turns the host's microseconds into milliseconds.
  pc::ScanOut(machine.vga, machine.mouse, now_us / 1000, frame);
  std::optional<std::string> name;
  // Finish is tried only when the PNG was written. On either failure, error holds the reason.
  if (WritePng(temporary->string(), frame, error)) name = folder_.Finish(*temporary, "png", error);
  if (!name) {
    CaptureFolder::Abandon(*temporary);
    Notice("cannot save the screenshot", error, now_us);
    return;
  }
  Notice(*name,
         "screenshot " + (folder_.directory() / *name).string() + " (" +
             std::to_string(frame.width) + " x " + std::to_string(frame.height) + ")",
         now_us);
}

void CaptureKeys::ToggleSound(uint64_t now_us) {
  if (sound_capture_) {
    FinishSound(now_us);
    return;
  }
  // A recording is refused before any file is made when there is no sound device.
  if (!audio_.open()) {
    Notice("no sound to record", "no sound device, so no sound to record", now_us);
    return;
  }
  std::string error;
  const auto temporary = folder_.Begin("wav", error);
  if (!temporary) {
    error += kOtherFolder;
    Notice("cannot record the sound", error, now_us);
    return;
  }
  auto capture = std::make_unique<SoundCapture>(*temporary, audio_.rate_hz());
  if (!capture->ok()) {
    CaptureFolder::Abandon(*temporary);
    Notice("cannot record the sound", "cannot write " + temporary->string(), now_us);
    return;
  }
  sound_capture_ = std::move(capture);
  // The tap opens only once the capture is in place, so Tick has somewhere to put the samples.
  tap_.set_open(true);
  Notice("recording the sound", "recording the sound (Ctrl+F6 again ends it)", now_us);
}

void CaptureKeys::FinishSound(uint64_t now_us) {
  // Moved out first, so sound_capture_ is empty even on failure and a new recording can start. The
  // tap stays open while a film still needs the sound.
  std::unique_ptr<SoundCapture> capture = std::move(sound_capture_);
  if (!film_) tap_.set_open(false);
  std::string error;
  std::optional<std::string> name;
  if (capture->Close()) {
    name = folder_.Finish(capture->temporary(), "wav", error);
  } else {
    error = "cannot write " + capture->temporary().string();
  }
  if (!name) {
    CaptureFolder::Abandon(capture->temporary());
    Notice("cannot save the sound", error, now_us);
    return;
  }
  Notice(
      *name,
      "sound " + (folder_.directory() / *name).string() + " (" + Seconds(capture->seconds()) + ")",
      now_us);
}

void CaptureKeys::ToggleFilm(const pc::Machine& machine, uint64_t now_us) {
  if (film_) {
    FinishFilm(machine, now_us);
    return;
  }
  std::string error;
  const auto temporary = folder_.Begin("webm", error);
  if (!temporary) {
    error += kOtherFolder;
    Notice("cannot film", error, now_us);
    return;
  }
  // The film is given rate 0 when no sound device is open.
  auto film = WindowFilm::Start(*temporary, audio_.open() ? audio_.rate_hz() : 0, presenter_.look(),
                                now_us, error);
  if (!film) {
    CaptureFolder::Abandon(*temporary);
    Notice("cannot film", error, now_us);
    return;
  }
  film_ = std::move(film);
  tap_.set_open(true);
  // The first picture is taken at the start, so the film does not begin empty.
  film_->Picture(machine, now_us);
  Notice("filming", "filming the window (Ctrl+Alt+F5 again ends it)", now_us);
}

void CaptureKeys::FinishFilm(const pc::Machine& machine, uint64_t now_us) {
  // Closes the tap only when no WAV recording still needs it. A last picture is taken at now_us
  // before the film is finished.
  std::unique_ptr<WindowFilm> film = std::move(film_);
  if (!sound_capture_) tap_.set_open(false);
  film->Picture(machine, now_us);
  std::string error;
  std::optional<std::string> name;
  const std::filesystem::path temporary = film->temporary();
  const WindowFilm::Summary summary = film->Finish(now_us, error);
  // Finish reports failure through error, so the file is named only when error stayed empty.
  if (error.empty()) name = folder_.Finish(temporary, "webm", error);
  if (!name) {
    CaptureFolder::Abandon(temporary);
    Notice("cannot save the film", error, now_us);
    return;
  }
  std::string what = "film " + (folder_.directory() / *name).string() + " (" +
                     Seconds(summary.seconds) + ", " + std::to_string(summary.pictures) +
                     " pictures, " + std::to_string(summary.dropped) + " dropped";
  Notice(*name, what + ")", now_us);
}

void CaptureKeys::TogglePause(uint64_t now_us) {
  paused_ = !paused_;
  audio_.set_paused(paused_);
  // Clears the notice so the title shows the pause state at once.
  notice_.clear();
  notice_end_us_ = 0;
  ShowTitle();
  (void)now_us;
}

void CaptureKeys::ApplyVolume() {
  // Gain runs from 0 to 256: volume 50 gives 128, volume 100 gives 256, and muted gives 0.
  audio_.set_gain(settings_.muted ? 0 : settings_.volume * 256 / 100);
}

void CaptureKeys::KeepSettings() {
  std::string error;
  if (SaveWindowSettings(settings_file_, settings_, error)) return;
  // Said once a run: the keys go on working for this run.
  if (!settings_failed_) std::cerr << "tessaron: " << error << "\n";
  settings_failed_ = true;
}

void CaptureKeys::ChangeVolume(WindowKey key, uint64_t now_us) {
  if (key == WindowKey::kMute) {
    settings_.muted = !settings_.muted;
  } else {
    const int step = key == WindowKey::kLouder ? kVolumeStep : -kVolumeStep;
    // The volume stays between 0 and 100; at 100, Louder leaves it at 100.
    settings_.volume = std::clamp(settings_.volume + step, 0, 100);
    settings_.muted = false;  // a volume key is meant to be heard
  }
  ApplyVolume();
  KeepSettings();
  Notice(settings_.muted ? "muted" : "volume " + std::to_string(settings_.volume) + "%", "",
         now_us);
}

void CaptureKeys::ToggleLook(uint64_t now_us) {
  // The switch starts from the look on screen, which --look may have set to differ from the saved
  // one.
  settings_.look = presenter_.look() == Look::kCrt ? Look::kSharp : Look::kCrt;
  presenter_.set_look(settings_.look);
  KeepSettings();
  Notice(std::string("look ") + LookName(settings_.look), "", now_us);
}

void CaptureKeys::Tick(const pc::Machine& machine, uint64_t now_us) {
  // Nothing is taken while paused, and a WAV that fills its writer is finished on the spot.
  if (tap_.open() && !paused_) {
    tap_.Take(sound_);
    if (sound_capture_) {
      sound_capture_->Write(sound_);
      if (sound_capture_->full()) FinishSound(now_us);
    }
    if (film_) film_->Sound(sound_, machine.player.playing(), now_us);
  }
  if (film_ && !paused_) film_->Picture(machine, now_us);
  // When the notice's two seconds are up, the title goes back to its plain form.
  if (!notice_.empty() && now_us >= notice_end_us_) {
    notice_.clear();
    ShowTitle();
  }
}

uint64_t CaptureKeys::IdleTimeUs(uint64_t now_us, uint64_t limit_us) const {
  if (notice_.empty()) return limit_us;
  // For example, a notice ending at 5,000,000 with now at 4,200,000 and a limit of 1,000,000 gives
  // 800,000. A notice that is already past its end gives 0.
  return std::min(limit_us, notice_end_us_ > now_us ? notice_end_us_ - now_us : 0);
}

void CaptureKeys::Finish(const pc::Machine& machine, uint64_t now_us) {
  if (sound_capture_) FinishSound(now_us);
  if (film_) FinishFilm(machine, now_us);
}

}  // namespace host
