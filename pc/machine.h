// The emulated PC as one object: the devices the issue program reaches
// through pc/platform.h, the host it runs on and the trace of what it does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/console.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/music_player.h"
#include "pc/ports.h"
#include "pc/sound_blaster.h"
#include "pc/trace.h"
#include "pc/vga.h"

namespace pc {

struct MachineSettings {
  SoundBlasterSettings sound_blaster;
  MusicPlayerSettings music_player;
  // What the console's work on standard output costs in time.
  ConsoleTiming console = PeriodConsoleTiming();
};

class Machine {
 public:
  Machine(Host& host, const MachineSettings& settings);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  Vga vga;
  Keyboard keyboard;
  MouseDriver mouse;
  IoPorts ports;
  SoundBlasterDsp sound_blaster;
  Console console;
  // Lets the machine's time pass through the host while the console works.
  ConsolePace console_pace;
  MusicPlayer player;
  Trace trace;

  uint64_t NowMs() const { return host.NowMs(); }
  void Log(std::string_view event) const { trace.Emit(NowMs(), event); }
  // Records the event that `describe` builds; the text is built only while a
  // trace is taken.
  template <typename Describe>
  void TraceEvent(Describe&& describe) const {
    if (trace.enabled()) Log(describe());
  }
  void RingBell(int times);

  // Writes a DOS-like prompt with the command that started the program, so
  // the program starts from a console as it would have.
  void ShowStartPrompt(std::string_view directory, std::string_view command);

  // A poll that finds nothing pending right after another such poll, with no
  // other platform call in between, means the program spins waiting for a
  // key: the host may then block.
  bool NoteEmptyPoll();
  void NoteActivity() { last_call_was_empty_poll_ = false; }

  // Vectors taken over by the run-time; swapped around a child program.
  bool runtime_vectors_swapped = false;

  // The run-time's line input waits for a line (the device question): a
  // page without a keyboard offers the keys for it.
  bool reading_line = false;

 private:
  // Lets `ms` of the console's work pass through the host.
  void PassConsoleTime(uint32_t ms);

  bool last_call_was_empty_poll_ = false;
  // How far the host's waits for the console ran over what they were asked
  // (a window presenting its frames); the next waits are shortened by it.
  uint64_t console_overrun_ms_ = 0;
};

// The machine that the platform operations act on. There is one at a time;
// the host's runner attaches it before the program starts.
void AttachMachine(Machine* machine);
Machine& CurrentMachine();

}  // namespace pc
