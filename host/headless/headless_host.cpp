/*
 * Drives a machine from a script in virtual time. The clock moves only when the program waits,
 * polls or runs a child, and scripted keys, mouse moves and screenshots are delivered as the clock
 * passes their times. now_ms_ and next_, the index into the time-ordered event list, are the state
 * shared by all methods. AdvanceTo moves the clock and renders audio up to it, DeliverUntil
 * interleaves events with the clock, and TakeWalk inserts generated keys in time order. Poll ends
 * the run once the script is used up while the program waits for input, and Finish takes any
 * screenshots still left.
 */
#include "host/headless/headless_host.h"

#include <algorithm>

#include "host/file_system.h"
#include "host/headless/png_writer.h"
#include "pc/machine.h"
#include "pc/scanout.h"

namespace host {

HeadlessHost::HeadlessHost(HeadlessSettings settings) : settings_(std::move(settings)) {}

void HeadlessHost::Deliver(pc::Machine& machine, const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::kKey:
      // A full BIOS buffer loses the key and beeps.
      if (!machine.keyboard.Push(event.key)) machine.RingBell(1);
      break;
    case ScriptEvent::Kind::kMouse:
      machine.mouse.Move(event.mouse_x, event.mouse_y, event.mouse_buttons);
      break;
    case ScriptEvent::Kind::kShot: {
      pc::Frame frame;
      // The shot uses now_ms_, which DeliverUntil has just set to the event's time.
      pc::ScanOut(machine.vga, machine.mouse, now_ms_, frame);
      machine.Log("shot " + event.file);
      // A screenshot asked for and not made ends the run as a failure.
      std::string error;
      if (!WritePng(event.file, frame, error)) throw pc::HostStop{2, error};
      break;
    }
  }
}

void HeadlessHost::AdvanceTo(pc::Machine& machine, uint64_t ms) {
  // The clock never goes back: an earlier or equal time does nothing, not even call the observer.
  if (ms <= now_ms_) return;
  if (settings_.clock_observer) settings_.clock_observer(machine, ms);
  now_ms_ = ms;
  if (!settings_.audio_sink) return;
  // The audio thread of a window host, played out in virtual time.
  const uint64_t target = now_ms_ * static_cast<uint64_t>(settings_.audio_rate_hz) / 1000;
  int16_t buffer[1024];
  while (audio_frames_ < target) {
    // Rendered in chunks of at most 1024 frames, the size of the buffer.
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(1024, target - audio_frames_));
    machine.player.Render(buffer, frames);
    settings_.audio_sink(buffer, frames);
    audio_frames_ += frames;
  }
}

void HeadlessHost::DeliverUntil(pc::Machine& machine, uint64_t until_ms) {
  // Events due by until_ms are delivered in list order, and the clock is first moved to each one's
  // time.
  while (!ScriptUsedUp() && settings_.events[next_].at_ms <= until_ms) {
    const ScriptEvent& event = settings_.events[next_++];
    AdvanceTo(machine, event.at_ms);
    Deliver(machine, event);
  }
  AdvanceTo(machine, until_ms);
}

void HeadlessHost::TakeWalk(const pc::Machine& machine) {
  if (!settings_.walk.Due(machine.keyboard)) return;
  walk_ms_ = now_ms_;
  std::vector<ScriptEvent> keys;
  for (const pc::KeyStroke key : settings_.walk.Take()) {
    ScriptEvent event;
    event.at_ms = now_ms_ + kWalkDelayMs;
    event.key = key;
    keys.push_back(event);
  }
  // After the script's own events of the same time, as if they came after
  // them in the script.
  const auto at =
      std::upper_bound(settings_.events.begin() + static_cast<std::ptrdiff_t>(next_),
                       settings_.events.end(), now_ms_ + kWalkDelayMs,
                       [](uint64_t ms, const ScriptEvent& event) { return ms < event.at_ms; });
  // upper_bound finds the first event later than the new keys' time. The insert is at or after
  // next_, so undelivered events keep their order and next_ stays valid.
  settings_.events.insert(at, keys.begin(), keys.end());
}

void HeadlessHost::Wait(pc::Machine& machine, uint32_t ms) {
  TakeWalk(machine);
  if (settings_.wait_observer) settings_.wait_observer(ms);
  DeliverUntil(machine, now_ms_ + ms);
}

uint64_t HeadlessHost::StopTime() const {
  // The run ends grace_ms after the last scripted event, or at grace_ms when there are none.
  const uint64_t last = settings_.events.empty() ? 0 : settings_.events.back().at_ms;
  return last + settings_.grace_ms;
}

void HeadlessHost::Poll(pc::Machine& machine, PollKind kind) {
  TakeWalk(machine);
  DeliverUntil(machine, now_ms_);
  // An input poll, or a key already waiting, never moves the clock, so the program reads the key
  // first.
  if (kind == PollKind::kInput || machine.keyboard.Pending()) return;
  if (kind == PollKind::kIdle && settings_.key_wait_observer) settings_.key_wait_observer();
  if (!ScriptUsedUp()) {
    // Spinning on the keyboard: nothing can happen before the next event.
    if (kind == PollKind::kIdle) DeliverUntil(machine, settings_.events[next_].at_ms);
    return;
  }
  // With nothing left to deliver, an idle poll jumps to the stop time, so the check below ends the
  // run at once. Other polls end it only after waits have carried the clock there.
  if (kind == PollKind::kIdle) AdvanceTo(machine, StopTime());
  if (now_ms_ >= StopTime()) {
    throw pc::HostStop{3, "the script ended while the program waits for input"};
  }
}

pc::ChildRun HeadlessHost::RunChild(pc::Machine& machine, const std::string& file,
                                    const std::string& /*command_line*/) {
  pc::ChildRun run;
  // No child program is run. If the file is found, the run counts as started, with the configured
  // exit code, after child_run_ms of virtual time in which events are still delivered.
  if (!FindFile(settings_.directory, file)) {
    run.error = "file not found";
    return run;
  }
  run.started = true;
  run.exit_code = settings_.child_exit_code;
  DeliverUntil(machine, now_ms_ + settings_.child_run_ms);
  return run;
}

std::optional<std::vector<uint8_t>> HeadlessHost::ReadFile(const std::string& name,
                                                           size_t max_bytes) {
  return ReadFileBytes(settings_.directory, name, max_bytes);
}

void HeadlessHost::Finish(pc::Machine& machine) {
  // After the run, the remaining events are walked without the machine: keys and mouse moves are
  // skipped, shots are taken, and failures are collected instead of thrown.
  while (!ScriptUsedUp()) {
    const ScriptEvent& event = settings_.events[next_++];
    // The clock only moves forward, directly, without AdvanceTo's observer or audio.
    now_ms_ = std::max(now_ms_, event.at_ms);
    if (event.kind != ScriptEvent::Kind::kShot) continue;
    try {
      Deliver(machine, event);
    } catch (const pc::HostStop& stop) {
      errors_.push_back(stop.message);
    }
  }
}

}  // namespace host
