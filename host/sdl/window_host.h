// The host of the window: the host clock, waits that sleep while the window
// stays alive, the window's keyboard and mouse as the PC's, and real child
// programs.
#pragma once

#include <SDL_events.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "host/entry_walk.h"
#include "host/key_table.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/capture_keys.h"
#include "host/sdl/display_wait.h"
#include "host/sdl/presenter.h"
#include "host/wait_schedule.h"
#include "pc/host.h"

namespace host {

class WindowHost : public pc::Host {
 public:
  // `directory`: where the files (MUSIC.mod, intro.exe) lie;
  // `captures`: where the window's own keys put what they capture.
  WindowHost(Presenter& presenter, AudioOutput& audio, std::filesystem::path directory,
             CaptureSettings captures);

  uint64_t NowMs() const override { return NowUs() / 1000; }
  // When the host clock read 0, in milliseconds of the system clock since
  // 1970, for measuring from outside.
  uint64_t start_unix_ms() const { return start_unix_ms_; }
  void Wait(pc::Machine& machine, uint32_t ms) override;
  void Poll(pc::Machine& machine, PollKind kind) override;
  pc::ChildRun RunChild(pc::Machine& machine, const std::string& file,
                        const std::string& command_line) override;
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& name, size_t max_bytes) override;
  // The end of the run: a sound or film still being captured is kept.
  void FinishCaptures(const pc::Machine& machine) { captures_.Finish(machine, NowUs()); }

  // --open: the walk's keys are typed in at the first look at the input
  // when they are due (EntryWalk).
  void Open(EntryWalk walk) { walk_ = std::move(walk); }

 private:
  uint64_t NowUs() const;
  // Takes every event waiting. Keys reach the machine's keyboard only when
  // `keys_to_machine`. Throws HostStop once the window was closed.
  void Pump(pc::Machine& machine, bool keys_to_machine);
  // Takes the events (always when `take_events`, otherwise only if the last
  // look was a while ago) and shows what changed.
  void Refresh(pc::Machine& machine, bool take_events);
  void Handle(const SDL_Event& event, pc::Machine& machine, bool keys_to_machine);
  void KeyEvent(const SDL_KeyboardEvent& event, pc::Machine& machine, bool keys_to_machine);
  // Sleeps until an event arrives or `us` have passed.
  void Block(uint64_t us);
  // While paused (Alt+Pause): the window answers, the machine and its
  // clock stand still (window_host_pause.cpp).
  void StandStill(pc::Machine& machine);

  Presenter& presenter_;
  AudioOutput& audio_;
  std::filesystem::path directory_;
  KeyTranslator keys_;
  uint16_t mouse_buttons_ = 0;
  std::chrono::steady_clock::time_point start_;
  uint64_t start_unix_ms_ = 0;
  uint64_t last_pump_us_ = 0;
  bool pumped_once_ = false;
  bool looked_after_block_ = false;
  DisplayWait display_wait_;
  bool closed_ = false;
  WaitSchedule schedule_;
  EntryWalk walk_;
  CaptureKeys captures_;
  bool standing_still_ = false;
};

}  // namespace host
