// The window's own keys, which never reach the PC: a screenshot of the
// monitor's picture (Ctrl+F5), a film of the window (Ctrl+Alt+F5, or
// Ctrl+Shift+F5 where the desktop keeps Ctrl+Alt+F5 for its consoles), a
// WAV of the card's sound (Ctrl+F6), pause (Alt+Pause), mute and volume
// (Ctrl+F7, Ctrl+F8, Ctrl+F9) and the picture's look (Ctrl+F11). Each
// capture lands in the capture folder under the next free name, which the
// window's title shows for two seconds and standard error tells.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/capture_files.h"
#include "host/sdl/sound_tap.h"
#include "host/sdl/window_settings.h"
#include "pc/machine.h"

namespace host {

class AudioOutput;
class Presenter;
class SoundCapture;
class WindowFilm;

// What a key asks for, from the key and the modifiers held.
enum class WindowKey {
  kNone,
  kScreenshot,
  kFilm,
  kSound,
  kPause,
  kMute,
  kQuieter,
  kLouder,
  kLook,
};
WindowKey WindowKeyFor(SDL_Scancode key, uint16_t sdl_modifiers);

struct CaptureSettings {
  std::filesystem::path directory;      // where the captures go
  std::filesystem::path settings_file;  // the volume and look kept between runs
  std::optional<Look> look;             // --look, for this run
};

class CaptureKeys {
 public:
  CaptureKeys(Presenter& presenter, AudioOutput& audio, CaptureSettings settings);
  ~CaptureKeys();  // a sound or film still running is finished and kept
  CaptureKeys(const CaptureKeys&) = delete;
  CaptureKeys& operator=(const CaptureKeys&) = delete;

  // A key press: true when it is one of the window's own (then done, and
  // the PC never sees it). Pause is taken only `may_pause` (not while a
  // child program has the screen).
  bool Press(const SDL_KeyboardEvent& event, const pc::Machine& machine, uint64_t now_us,
             bool may_pause);

  // Whether the machine stands still.
  bool paused() const { return paused_; }

  // At every look at the window: the sound that came goes to the WAV and
  // the film, the film takes the picture (not while paused), and the
  // title's notice ends when its time is up. `now_us` is the host clock.
  void Tick(const pc::Machine& machine, uint64_t now_us);

  // How long until Tick has something to do (the notice's end), at most
  // `limit_us`.
  uint64_t IdleTimeUs(uint64_t now_us, uint64_t limit_us) const;

  // Finishes what is running (the end of the run).
  void Finish(const pc::Machine& machine, uint64_t now_us);

 private:
  void Screenshot(const pc::Machine& machine, uint64_t now_us);
  void ToggleSound(uint64_t now_us);
  void ToggleFilm(const pc::Machine& machine, uint64_t now_us);
  void TogglePause(uint64_t now_us);
  void ChangeVolume(WindowKey key, uint64_t now_us);
  void ToggleLook(uint64_t now_us);
  void FinishSound(uint64_t now_us);
  void FinishFilm(const pc::Machine& machine, uint64_t now_us);
  // Tells the reader: on standard error, and in the title for two seconds.
  void Notice(const std::string& title, const std::string& message, uint64_t now_us);
  void ShowTitle();
  void ApplyVolume();
  void KeepSettings();

  Presenter& presenter_;
  AudioOutput& audio_;
  CaptureFolder folder_;
  std::filesystem::path settings_file_;
  WindowSettings settings_;
  SoundTap tap_;
  std::vector<int16_t> sound_;
  std::unique_ptr<SoundCapture> sound_capture_;
  std::unique_ptr<WindowFilm> film_;
  bool paused_ = false;
  std::string notice_;
  uint64_t notice_end_us_ = 0;
  bool settings_failed_ = false;
};

}  // namespace host
