#include "host/web/web_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "host/file_system.h"
#include "host/wait_plan.h"
#include "host/web/page_address.h"
#include "host/web/page_bridge.h"
#include "intro/src/intro.h"
#include "intro/src/pacer.h"
#include "shell/issue.h"

namespace host {
namespace {

// A program spinning on the keyboard with nothing to read awaits input this
// long at most before it looks again (or less when a blink or a frame is
// due); any key, click or pointer move wakes it at once.
constexpr uint64_t kIdleUs = 250000;
// A program that looks at its input in a loop without ever waiting still
// lets the page have its turn this often, so that input and audio keep
// flowing and the tab stays responsive.
constexpr uint64_t kBusyUs = 30000;

// Displays refresh about 60 times a second: the intro's frames are sent no
// more often.
constexpr uint64_t kIntroShowIntervalUs = 16667;

bool IsIntro(const std::string& file) {
  constexpr std::string_view kIntro = "intro.exe";
  return file.size() == kIntro.size() &&
         std::equal(file.begin(), file.end(), kIntro.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

WebHost::WebHost(WebInput& input, WebScreen& screen, std::filesystem::path directory)
    : input_(input), screen_(screen), directory_(std::move(directory)), start_ms_(page::NowMs()) {}

uint64_t WebHost::NowUs() const {
  return static_cast<uint64_t>(std::max(0.0, (page::NowMs() - start_ms_) * 1000.0));
}

void WebHost::Suspend(uint64_t us, bool until_input) {
  if (until_input) {
    page::AwaitInput(static_cast<double>((us + 999) / 1000));
  } else if (us == 0) {
    page::Yield();
  } else {
    // Whole milliseconds, rounded up: the timer never ends before it must.
    page::SleepMs(static_cast<double>((us + 999) / 1000));
  }
  last_yield_us_ = NowUs();
}

void WebHost::Refresh(pc::Machine& machine) {
  input_.Deliver(machine);
  if (walk_.Due(machine.keyboard)) {
    for (const pc::KeyStroke key : walk_.Take()) machine.keyboard.Push(key);
    walking_ = true;
  }
  FollowPlace(machine);
  if (machine.player.playing() != music_followed_) {
    music_followed_ = machine.player.playing();
    page::AudioFollow(music_followed_);
  }
  screen_.Update(machine, NowUs());
}

void WebHost::FollowPlace(const pc::Machine& machine) {
  // The address is the page's own until the title screen shows and the
  // walk to it has landed: reloading meanwhile keeps it.
  if (!DescribeIssuePlace().menu_shown || walk_.pending()) return;
  if (walking_ && machine.keyboard.Pending()) return;
  walking_ = false;
  std::string address = CurrentAddress();
  if (place_ == address) return;
  place_ = address;
  page::PlaceChanged(address);
}

void WebHost::Wait(pc::Machine& machine, uint32_t ms) {
  ++waits_;
  Refresh(machine);
  // A running deadline: the browser's timers end late, by a few
  // milliseconds each, and the next waits make up for it, so that a loop of
  // short waits keeps the pace of real time (the menu's marker, the fades).
  const uint64_t deadline = schedule_.Next(NowUs(), ms);
  // host/wait_plan.h decides (the page wakes once per frame it shows, 50
  // times a second on the menu rather than 100); the page sleeps on timers.
  const bool may_run_ahead = uint64_t{ms} * 1000 <= kRunAheadUs;
  bool yielded = false;
  for (;;) {
    const uint64_t now = NowUs();
    // The page has its turn in every wait, even one that is already due;
    // short waits that run ahead let it have it at least every kBusyUs.
    const bool page_served = yielded || (may_run_ahead && now - last_yield_us_ < kBusyUs);
    const WaitStep step =
        PlanWaitStep(kPageWaitRules, {now, deadline, uint64_t{ms} * 1000,
                                      screen_.IdleTimeUs(machine, now, UINT64_MAX), page_served});
    if (step.kind == WaitStep::Kind::kEnd) break;
    Suspend(step.us, false);
    yielded = true;
    Refresh(machine);
  }
}

void WebHost::Poll(pc::Machine& machine, PollKind kind) {
  Refresh(machine);
  if (kind == PollKind::kIdle && !machine.keyboard.Pending()) {
    schedule_.Break();  // waiting for a key is no part of the program's timing
    Suspend(screen_.IdleTimeUs(machine, NowUs(), kIdleUs), true);
    Refresh(machine);
  } else if (NowUs() - last_yield_us_ >= kBusyUs) {
    Suspend(0, false);
    Refresh(machine);
  }
}

void WebHost::PlayIntro(pc::Machine& machine) {
  // The intro's frames are large: kept off the stack.
  const auto intro = std::make_unique<intro::Intro>();
  intro::Pacer pacer;
  const uint64_t start = NowUs();
  input_.TakeForChild(machine);
  while (!intro->Finished()) {
    const bool pressed = input_.TakeForChild(machine);
    const uint64_t elapsed_us = NowUs() - start;
    // The steps are made when a frame is shown: those up to the key come
    // first, so that the fade starts from the step the key came at.
    pacer.CatchUp(*intro, elapsed_us);
    if (pressed && intro::Pacer::Hears(elapsed_us)) intro->RequestEnd();
    const uint64_t now = NowUs() - start;
    if (pacer.FrameDue(now)) {
      screen_.ShowIntro(intro->frame(), intro->palette());
      pacer.Shown(now, kIntroShowIntervalUs);
    }
    const uint64_t wake_us = pacer.WakeUs();
    Suspend(wake_us > now ? wake_us - now : 0, false);
  }
}

pc::ChildRun WebHost::RunChild(pc::Machine& machine, const std::string& file,
                               const std::string& /*command_line*/) {
  pc::ChildRun run;
  if (!IsIntro(file)) {
    run.error = "file not found";
    return run;
  }
  schedule_.Break();  // the intro's time is no part of the program's timing
  page::IntroShown(true);
  PlayIntro(machine);
  page::IntroShown(false);
  run.started = true;
  return run;
}

std::optional<std::vector<uint8_t>> WebHost::ReadFile(const std::string& name, size_t max_bytes) {
  return ReadFileBytes(directory_, name, max_bytes);
}

void WebHost::ShowFinalScreen(pc::Machine& machine) {
  Refresh(machine);
  // A frame held back by the display's rate is sent when it is due.
  Suspend(screen_.IdleTimeUs(machine, NowUs(), kIdleUs), false);
  Refresh(machine);
}

}  // namespace host
