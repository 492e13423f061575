#include "pc/machine.h"

#include <cassert>

#include "pc/text_writer.h"

namespace pc {
namespace {
Machine* g_machine = nullptr;
}  // namespace

Machine::Machine(Host& host_, const MachineSettings& settings)
    : host(host_),
      console_pace(settings.console, [this](uint32_t ms) { host.Wait(*this, ms); }),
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
