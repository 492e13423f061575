#include "pc/machine.h"

#include <algorithm>
#include <cassert>

#include "pc/text_writer.h"

namespace pc {
namespace {
Machine* g_machine = nullptr;
}  // namespace

Machine::Machine(Host& host_, const MachineSettings& settings)
    : host(host_),
      console_pace(settings.console, [this](uint32_t ms) { PassConsoleTime(ms); }),
      player(settings.music_player) {
  sound_blaster.Install(ports, settings.sound_blaster);
}

void Machine::RingBell(int times) {
  for (int i = 0; i < times; ++i) Log("bell");
}

void Machine::ShowStartPrompt(std::string_view directory, std::string_view command) {
  std::string line(directory);
  line += '>';
  line += command;
  line += "\r\n";
  WriteTeletype(vga, line, 0x07);
}

void Machine::PassConsoleTime(uint32_t ms) {
  // A host whose waits run over (the window presents a frame, the sleep
  // wakes late) would draw ever slower than the console's pace, a little on
  // each of its thousands of millisecond waits; the overrun is made up on
  // the next waits instead. The host is still called for each of them, so
  // it keeps presenting frames and taking events. The headless host's waits
  // are exact, so nothing changes there. A debt beyond a few frames (the
  // window dragged about) is forgotten, so the drawing never rushes.
  constexpr uint64_t kMostOverrunMs = 50;
  const uint64_t caught_up = std::min<uint64_t>(console_overrun_ms_, ms);
  console_overrun_ms_ -= caught_up;
  const auto wait_ms = static_cast<uint32_t>(ms - caught_up);
  const uint64_t before = host.NowMs();
  host.Wait(*this, wait_ms);
  const uint64_t took = host.NowMs() - before;
  if (took > wait_ms) {
    console_overrun_ms_ = std::min(kMostOverrunMs, console_overrun_ms_ + (took - wait_ms));
  }
}

bool Machine::NoteEmptyPoll() {
  const bool spinning = last_call_was_empty_poll_;
  last_call_was_empty_poll_ = true;
  return spinning;
}

void AttachMachine(Machine* machine) { g_machine = machine; }

Machine& CurrentMachine() {
  assert(g_machine != nullptr && "no machine attached");
  return *g_machine;
}

}  // namespace pc
