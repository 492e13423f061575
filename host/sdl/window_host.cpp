#include "host/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "host/child_process.h"
#include "host/file_system.h"
#include "host/sdl/display_watch.h"
#include "host/sdl/stop_signal.h"
#include "host/wait_plan.h"
#include "pc/machine.h"
#include "window_kit/window_place.h"

namespace host {
namespace {

// A program that spins on the keyboard with nothing to read sleeps this long
// at most before it looks again; any event (a key, the mouse, the window, a
// signal) wakes it at once, and nothing else can change the screen
// meanwhile (the presenter asks for an earlier wake-up when a blink or a
// frame is due). So a page waiting for a key costs no wake-ups: this is
// only a safety net.
constexpr uint64_t kIdleSleepUs = 5000000;
// While a child program runs, the window is looked after this often.
constexpr uint64_t kChildSleepUs = 10000;
// Unless something woke the host up, the window's events are taken at most
// this often: a loop that polls in a tight spin, or the menu's 10 ms frames,
// pay for the event queue every other frame or so, not on every turn. A key
// still reaches the program well within a frame of the display.
constexpr uint64_t kEventIntervalUs = 15000;

static_assert(static_cast<int>(Key::kA) == SDL_SCANCODE_A &&
              static_cast<int>(Key::kKeypadEnter) == SDL_SCANCODE_KP_ENTER &&
              static_cast<int>(Key::kRightAlt) == SDL_SCANCODE_RALT);

// SDL's modifier bits (SDL_Keymod) as the BIOS's shift state.
KeyModifiers ModifiersFromSdl(uint16_t sdl_modifiers) {
  KeyModifiers modifiers;
  modifiers.shift = (sdl_modifiers & KMOD_SHIFT) != 0;
  modifiers.ctrl = (sdl_modifiers & KMOD_CTRL) != 0;
  modifiers.alt = (sdl_modifiers & KMOD_ALT) != 0;
  modifiers.caps_lock = (sdl_modifiers & KMOD_CAPS) != 0;
  modifiers.num_lock = (sdl_modifiers & KMOD_NUM) != 0;
  return modifiers;
}

uint16_t DriverButton(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

WindowHost::WindowHost(Presenter& presenter, AudioOutput& audio, std::filesystem::path directory,
                       CaptureSettings captures)
    : presenter_(presenter),
      audio_(audio),
      directory_(std::move(directory)),
      start_(std::chrono::steady_clock::now()),
      start_unix_ms_(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count())),
      display_wait_(presenter.window()),
      captures_(presenter, audio, std::move(captures)) {
  // Keys are read as key presses; no text input (and no input method).
  SDL_StopTextInput();
}

uint64_t WindowHost::NowUs() const {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - start_)
                                   .count());
}

void WindowHost::Block(uint64_t us) {
  us = captures_.IdleTimeUs(NowUs(), us);
  if (us == 0) return;
  // Where SDL's own wait is used it looks at the display connection; the
  // Pump after it needs not look again.
  looked_after_block_ = display_wait_.Sleep(us);
}

void WindowHost::KeyEvent(const SDL_KeyboardEvent& event, pc::Machine& machine,
                          bool keys_to_machine) {
  // SDL's scan codes are the USB usages the key table is keyed on.
  const Key key = static_cast<Key>(event.keysym.scancode);
  if (event.type == SDL_KEYUP) {
    const auto stroke = keys_.Release(key);
    if (stroke && keys_to_machine && !machine.keyboard.Push(*stroke)) machine.RingBell(1);
    return;
  }
  // The window's own keys (captures, pause, volume, look).
  if (captures_.Press(event, machine, NowUs(), keys_to_machine || standing_still_)) return;
  const KeyModifiers modifiers = ModifiersFromSdl(event.keysym.mod);
  if (modifiers.alt && (key == Key::kEnter || key == Key::kKeypadEnter)) {
    if (!event.repeat) presenter_.ToggleFullscreen();
    return;
  }
  // Held keys repeat, as the keyboard's typematic did.
  const auto stroke = keys_.Press(key, modifiers);
  if (!stroke || !keys_to_machine) return;
  // A full BIOS buffer loses the key and beeps.
  if (!machine.keyboard.Push(*stroke)) machine.RingBell(1);
}

void WindowHost::Handle(const SDL_Event& event, pc::Machine& machine, bool keys_to_machine) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          presenter_.WindowChanged();
          break;
        default:
          break;
      }
      break;
    case SDL_SYSWMEVENT:
      // Destroyed by another client: as good as closed.
      if (WindowGone(event)) closed_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      KeyEvent(event.key, machine, keys_to_machine);
      break;
    case SDL_MOUSEMOTION: {
      if (standing_still_) break;  // the machine stands still
      const DriverPoint point = presenter_.ToDriver(event.motion.x, event.motion.y);
      machine.mouse.Move(point.x, point.y, mouse_buttons_);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (standing_still_) break;
      const uint16_t bit = DriverButton(event.button.button);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouse_buttons_ |= bit;
      } else {
        mouse_buttons_ &= static_cast<uint16_t>(~bit);
      }
      const DriverPoint point = presenter_.ToDriver(event.button.x, event.button.y);
      machine.mouse.Move(point.x, point.y, mouse_buttons_);
      break;
    }
    default:
      break;
  }
}

void WindowHost::Pump(pc::Machine& machine, bool keys_to_machine) {
  // One look at the display connection when it has something, then the
  // queue drained as it is.
  const uint64_t now = NowUs();
  if (looked_after_block_) {
    display_wait_.Looked(now);
  } else if (display_wait_.NeedsLook(now)) {
    SDL_PumpEvents();
    display_wait_.Looked(now);
  }
  looked_after_block_ = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Handle(event, machine, keys_to_machine);
  }
  captures_.Tick(machine, NowUs());
  if (keys_to_machine && captures_.paused()) StandStill(machine);
  if (keys_to_machine && walk_.Due(machine.keyboard)) {
    for (const pc::KeyStroke key : walk_.Take()) machine.keyboard.Push(key);
  }
  audio_.Follow(machine.player);
  last_pump_us_ = NowUs();
  pumped_once_ = true;
  // Closing the window ends the program wherever it is; the runner stops
  // the music and the run ends with status 0, as a reader expects. So does
  // SIGINT or SIGTERM.
  if (closed_ || WindowGone()) throw pc::HostStop{0, "the window was closed"};
  if (StopSignalled()) throw pc::HostStop{0, "stopped by a signal"};
}

void WindowHost::Refresh(pc::Machine& machine, bool take_events) {
  if (take_events || !pumped_once_ || StopSignalled() ||
      NowUs() - last_pump_us_ >= kEventIntervalUs) {
    Pump(machine, true);
  }
  presenter_.Update(machine, NowUs());
}

void WindowHost::Wait(pc::Machine& machine, uint32_t ms) {
  const uint64_t deadline_us = schedule_.Next(NowUs(), ms);
  audio_.Follow(machine.player);
  // The frame the program drew before waiting is shown now, inside the wait.
  Refresh(machine, false);
  // host/wait_plan.h decides; the window sleeps in its two ways.
  for (;;) {
    const uint64_t now = NowUs();
    const WaitStep step =
        PlanWaitStep(kWindowWaitRules, {now, deadline_us, uint64_t{ms} * 1000,
                                        presenter_.IdleTimeUs(machine, now, UINT64_MAX), true});
    if (step.kind == WaitStep::Kind::kEnd) break;
    if (step.kind == WaitStep::Kind::kSleepToEnd) {
      std::this_thread::sleep_until(start_ + std::chrono::microseconds(deadline_us));
      break;
    }
    if (step.kind == WaitStep::Kind::kSleep) {
      // Under a frame, slept through in one piece like any short wait (a
      // wait on the event queue would look at the display connection twice
      // over); events are taken as often as ever.
      std::this_thread::sleep_until(start_ + std::chrono::microseconds(now + step.us));
      Refresh(machine, false);
    } else {
      Block(step.us);
      Refresh(machine, true);
    }
  }
  // Input is taken at the end, when the program looks at it; a frame due
  // now waits for the next wait or poll.
  if (StopSignalled() || NowUs() - last_pump_us_ >= kEventIntervalUs) Pump(machine, true);
}

void WindowHost::Poll(pc::Machine& machine, PollKind kind) {
  audio_.Follow(machine.player);
  Refresh(machine, false);
  if (kind != PollKind::kIdle || machine.keyboard.Pending()) return;
  // Waiting for a key is no part of the program's timing.
  schedule_.Break();
  Block(presenter_.IdleTimeUs(machine, NowUs(), kIdleSleepUs));
  Refresh(machine, true);
}

pc::ChildRun WindowHost::RunChild(pc::Machine& machine, const std::string& file,
                                  const std::string& command_line) {
  schedule_.Break();  // the child's time is no part of the program's timing
  // On DOS the child took over the one screen: the intro opens where this
  // window stands, and the keyboard comes back here when it ends.
  const std::string place =
      std::string(kWindowPlaceVariable) + "=" + FormatWindowPlace(presenter_.Place());
  const pc::ChildRun run =
      RunChildProcess(directory_, file, command_line,
                      [&] {
                        // The window stays alive while the child runs; what is typed
                        // meanwhile is the child's business, not the magazine's.
                        Pump(machine, false);
                        const uint64_t now = NowUs();
                        presenter_.Update(machine, now);
                        Block(presenter_.IdleTimeUs(machine, NowUs(), kChildSleepUs));
                      },
                      {place});
  if (run.started) presenter_.TakeFocus();
  return run;
}

std::optional<std::vector<uint8_t>> WindowHost::ReadFile(const std::string& name,
                                                         size_t max_bytes) {
  return ReadFileBytes(directory_, name, max_bytes);
}

}  // namespace host
