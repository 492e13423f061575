// The headless host: virtual time, scripted input, screenshots. WaitMs moves
// the clock at once; a program spinning on the keyboard jumps to the next
// scripted event. Same script, same run: traces and screenshots are
// byte-identical every time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/entry_walk.h"
#include "host/headless/script.h"
#include "pc/host.h"

namespace host {

struct HeadlessSettings {
  std::vector<ScriptEvent> events;
  std::filesystem::path directory = ".";  // where MUSIC.mod and intro.exe lie
  // The virtual child runner: a child found in the directory runs this long
  // and ends with this exit code.
  uint32_t child_run_ms = 0;
  int child_exit_code = 0;
  // Once the script is used up, the run stops when the program waits for a
  // key this long after the script's last event.
  uint64_t grace_ms = 1000;
  // The music, rendered in virtual time at this rate when something listens.
  int audio_rate_hz = 22050;
  std::function<void(const int16_t* samples, size_t count)> audio_sink;
  // Told before the clock moves on to `to_ms`: until then the screen stays
  // as it stands now (the film takes the monitor's pictures here).
  std::function<void(pc::Machine& machine, uint64_t to_ms)> clock_observer;
  // Told of every wait before it passes (tests watch the program's state).
  std::function<void(uint32_t ms)> wait_observer;
  // Told when the program spins on the keyboard with nothing pending, before
  // the host moves on to the next scripted event: the screen is then as the
  // program drew it for the reader (the export takes its pages here).
  std::function<void()> key_wait_observer;
  // --open: the reader's steps to a page. When they are due (EntryWalk),
  // their keys join the script, all at kWalkDelayMs from then (the menu
  // takes one a frame).
  EntryWalk walk;
};

inline constexpr uint64_t kWalkDelayMs = 10;

class HeadlessHost : public pc::Host {
 public:
  explicit HeadlessHost(HeadlessSettings settings);

  uint64_t NowMs() const override { return now_ms_; }
  int audio_rate_hz() const { return settings_.audio_rate_hz; }
  void Wait(pc::Machine& machine, uint32_t ms) override;
  void Poll(pc::Machine& machine, PollKind kind) override;
  pc::ChildRun RunChild(pc::Machine& machine, const std::string& file,
                        const std::string& command_line) override;
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& name, size_t max_bytes) override;

  // After the program ended: the screenshots the script still asks for, of
  // the final screen, at their times.
  void Finish(pc::Machine& machine);

  // Screenshot files that could not be written after the program ended (one
  // that fails while it runs stops the run with status 2).
  const std::vector<std::string>& errors() const { return errors_; }

  // When the walk's keys joined the script (the title screen had shown), if
  // they did.
  std::optional<uint64_t> walk_ms() const { return walk_ms_; }

 private:
  void DeliverUntil(pc::Machine& machine, uint64_t until_ms);
  void Deliver(pc::Machine& machine, const ScriptEvent& event);
  void AdvanceTo(pc::Machine& machine, uint64_t ms);
  bool ScriptUsedUp() const { return next_ == settings_.events.size(); }
  uint64_t StopTime() const;
  void TakeWalk(const pc::Machine& machine);

  HeadlessSettings settings_;
  size_t next_ = 0;
  uint64_t now_ms_ = 0;
  uint64_t audio_frames_ = 0;
  std::vector<std::string> errors_;
  std::optional<uint64_t> walk_ms_;
};

}  // namespace host
