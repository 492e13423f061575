// The host of the page. The issue program runs on the page's main thread
// and gives the page its turn in every wait and whenever it looks for input
// with nothing there (ASYNCIFY suspends it meanwhile): waits await timers,
// a program spinning on the keyboard awaits the next event, and the page's
// input and audio are served while it is suspended.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/entry_walk.h"
#include "host/wait_schedule.h"
#include "host/web/web_input.h"
#include "host/web/web_screen.h"
#include "pc/host.h"

namespace host {

class WebHost : public pc::Host {
 public:
  // `directory`: where the page put MUSIC.mod (the in-memory file system).
  WebHost(WebInput& input, WebScreen& screen, std::filesystem::path directory);

  uint64_t NowMs() const override { return NowUs() / 1000; }
  void Wait(pc::Machine& machine, uint32_t ms) override;
  void Poll(pc::Machine& machine, PollKind kind) override;
  // intro.exe is the intro's effects compiled into the page, shown on the
  // same canvas; nothing else can be run.
  pc::ChildRun RunChild(pc::Machine& machine, const std::string& file,
                        const std::string& command_line) override;
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& name, size_t max_bytes) override;

  // How many waits the program has made (the benchmark's frame count).
  uint64_t waits() const { return waits_; }

  // The page's address: its walk's keys are typed in at the first look at
  // the input when they are due (EntryWalk).
  void Open(EntryWalk walk) { walk_ = std::move(walk); }

  // Sends the final picture of a run (the program has ended).
  void ShowFinalScreen(pc::Machine& machine);

 private:
  uint64_t NowUs() const;
  // Hands the page's input to the machine, follows the music and shows
  // what changed.
  void Refresh(pc::Machine& machine);
  // Tells the page the reader's place when it changed.
  void FollowPlace(const pc::Machine& machine);
  // Suspends for `us` (a timer), or until input arrives when `until_input`.
  void Suspend(uint64_t us, bool until_input);
  void PlayIntro(pc::Machine& machine);

  WebInput& input_;
  WebScreen& screen_;
  std::filesystem::path directory_;
  double start_ms_;
  WaitSchedule schedule_;
  uint64_t last_yield_us_ = 0;
  bool music_followed_ = false;
  uint64_t waits_ = 0;
  EntryWalk walk_;
  bool walking_ = false;  // the walk's keys are in the keyboard, not all taken
  // The address the page was last told of; none before the title screen.
  std::optional<std::string> place_;
};

}  // namespace host
