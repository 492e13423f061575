// The platform operations, acting on the attached machine. Each traces what
// it did (docs/trace-format.md).
#include "pc/platform.h"

#include <cstdio>
#include <string>

#include "pc/machine.h"
#include "pc/program_exit.h"
#include "pc/text_writer.h"

using pc::CurrentMachine;
using pc::Machine;

namespace {

// printf-style formatting into a string of whatever length it needs.
template <typename... Values>
std::string Format(const char* format, Values... values) {
  // Measures first: snprintf with a null buffer and size 0 writes nothing and returns the length
  // the text needs.
  const int length = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  // The size()+1 lets snprintf put its terminating null in the slot std::string keeps after its
  // last character, so the text fills exactly `length` bytes; a negative length from a formatting
  // error leaves an empty string.
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

// Every operation here except KeyPending takes the machine through this, so each call counts as
// activity.
Machine& Active() {
  Machine& machine = CurrentMachine();
  machine.NoteActivity();
  return machine;
}

}  // namespace

void SetVideoMode(uint8_t mode) {
  Machine& m = Active();
  m.vga.SetMode(mode);
  m.TraceEvent([&] { return Format("mode %02x", mode); });
}

void LoadDacBlock(int first, int count, const uint8_t* data) {
  Machine& m = Active();
  m.vga.LoadDac(first, count, data);
  // Each DAC entry is three bytes, so the trace dumps count * 3 bytes: a load of 16 entries from 0
  // shows 48 bytes.
  m.TraceEvent([&] { return Format("dac-load %d %d ", first, count) + pc::Hex(data, count * 3u); });
}

void ReadDacBlock(int first, int count, uint8_t* buffer) {
  Machine& m = Active();
  m.vga.ReadDac(first, count, buffer);
  m.TraceEvent(
      [&] { return Format("dac-read %d %d ", first, count) + pc::Hex(buffer, count * 3u); });
}

void ShowPicture(const Picture& picture) {
  Machine& m = Active();
  m.vga.WriteVideoBlock(picture.data(), picture.size());
  // The trace carries an Fnv1a hash of the 64000 bytes as eight hex digits, not the bytes
  // themselves.
  m.TraceEvent([&] { return Format("picture %08x", pc::Fnv1a(picture.data(), picture.size())); });
}

// Neither this nor ReadAttributeAtCursor writes a trace event; both still count as activity.
void PlotPixel(uint32_t offset, uint8_t index) {
  Machine& m = Active();
  m.vga.WriteVideoByte(offset, index);
}

uint8_t ReadAttributeAtCursor() {
  Machine& m = Active();
  return m.vga.CellAt(m.vga.cursor_column(), m.vga.cursor_row()).attribute;
}

void WriteTextWithAttribute(std::string_view bytes, uint8_t attribute) {
  Machine& m = Active();
  // Traced before drawing, so the position is where the text starts, printed 1-based: the cursor
  // at 0,0 shows as 1,1.
  m.TraceEvent([&] {
    return Format("text %d,%d %02x ", m.vga.cursor_column() + 1, m.vga.cursor_row() + 1,
                  attribute) +
           pc::Quote(bytes);
  });
  // WriteTeletype's result goes to RingBell, the route by which byte 7 sounds the bell.
  m.RingBell(pc::WriteTeletype(m.vga, bytes, attribute));
}

void SetBiosCursor(int column, int row) {
  Machine& m = Active();
  m.vga.SetCursor(column, row);
  m.TraceEvent([&] { return Format("cursor %d,%d", column + 1, row + 1); });
}

void ClearTextWindow(uint8_t attribute) {
  Machine& m = Active();
  m.vga.ClearWindow(attribute);
  m.vga.SetCursor(0, 0);
  m.TraceEvent([&] { return Format("clear %02x", attribute); });
}

// Uses CurrentMachine rather than Active, so a poll that finds nothing is not counted as activity;
// only a waiting key is.
bool KeyPending() {
  Machine& m = CurrentMachine();
  m.host.Poll(m, pc::Host::PollKind::kKeyboard);
  if (m.keyboard.Pending()) {
    m.NoteActivity();
    return true;
  }
  // A second empty poll in a row: the program spins on the keyboard.
  if (m.NoteEmptyPoll()) {
    m.host.Poll(m, pc::Host::PollKind::kIdle);
    if (m.keyboard.Pending()) {
      m.NoteActivity();
      return true;
    }
  }
  return false;
}

uint8_t ReadRawKey() {
  Machine& m = Active();
  // Blocks: after one keyboard poll it keeps making idle polls until a key is queued.
  m.host.Poll(m, pc::Host::PollKind::kKeyboard);
  while (!m.keyboard.Pending()) m.host.Poll(m, pc::Host::PollKind::kIdle);
  const uint8_t value = m.keyboard.ReadRaw();
  // Traced after the read, so the event carries the value returned.
  m.TraceEvent([&] { return Format("key %d", value); });
  return value;
}

void WaitMs(uint16_t milliseconds) {
  Machine& m = Active();
  m.TraceEvent([&] { return Format("wait %u", milliseconds); });
  // A wait of 0 is still traced but never reaches the host.
  if (milliseconds > 0) m.host.Wait(m, milliseconds);
}

void CallMouseDriver(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  Machine& m = Active();
  // The host's input is polled first so the driver call sees the latest pointer and button state.
  m.host.Poll(m, pc::Host::PollKind::kInput);
  pc::MouseRegisters registers{ax, bx, cx, dx};
  // The registers going in are kept so the trace shows both the call and the driver's answer.
  const pc::MouseRegisters before = registers;
  m.mouse.Call(registers);
  ax = registers.ax;
  bx = registers.bx;
  cx = registers.cx;
  dx = registers.dx;
  m.TraceEvent([&] {
    return Format("mouse %u %u %u %u -> %u %u %u %u", before.ax, before.bx, before.cx, before.dx,
                  ax, bx, cx, dx);
  });
}

void PortWrite(uint16_t port, uint8_t value) {
  Machine& m = Active();
  // Traced before the write, so a port with no handler still leaves an event though IoPorts drops
  // the value.
  m.TraceEvent([&] { return Format("port-write %04x %02x", port, value); });
  m.ports.Write(port, value);
}

uint8_t PortRead(uint16_t port) {
  Machine& m = Active();
  const uint8_t value = m.ports.Read(port);
  // Traced after the read; a port with no handler shows FFh here.
  m.TraceEvent([&] { return Format("port-read %04x %02x", port, value); });
  return value;
}

bool WriteStandardOutput(std::string_view bytes) {
  Machine& m = Active();
  m.TraceEvent([&] { return "stdout " + pc::Quote(bytes); });
  // Redirected, as DOS did it: the bytes go to the file and the console
  // driver never sees them.
  if (pc::OutputFile* file = m.host.redirected_output()) return file->Write(bytes);
  // The console path reports success in every case; what Write returns feeds RingBell, as with
  // WriteTextWithAttribute.
  m.RingBell(m.console.Write(m.vga, bytes, &m.console_pace));
  return true;
}

void EndProgram(int exit_code) {
  Machine& m = Active();
  m.TraceEvent([&] { return Format("exit %d", exit_code); });
  // The program leaves by exception, so nothing after this call runs; the trace has to come first.
  throw pc::ProgramExit{exit_code};
}

namespace {
// Any number not listed here, 104 for one, reads as the general input/output error.
const char* RunTimeErrorText(int number) {
  switch (number) {
    case 100:
      return "disk read error";
    case 101:
      return "disk write error";
    case 103:
      return "file not open";
    case 105:
      return "file not open for output";
    case 106:
      return "invalid numeric format";
    default:
      return "input/output error";
  }
}
}  // namespace

void RunTimeError(int number) {
  Machine& m = Active();
  m.TraceEvent([&] { return Format("runtime-error %d", number); });
  // On the screen even when standard output is redirected: after a failed
  // write the file cannot carry it, and the reader must see why the program
  // ended. Drawn at once, as the program ends right after it.
  m.console.Write(m.vga, Format("Runtime error %d: %s.\r\n", number, RunTimeErrorText(number)));
  // Two events for one call: the error, then an exit carrying the error number as the exit code,
  // the same event EndProgram writes.
  m.TraceEvent([&] { return Format("exit %d", number); });
  throw pc::ProgramExit{number};
}

void SwapRuntimeVectors() {
  Machine& m = Active();
  // A toggle: the trace names the set in place after the call, dos after the first call, program
  // after the second.
  m.runtime_vectors_swapped = !m.runtime_vectors_swapped;
  m.TraceEvent([&] { return m.runtime_vectors_swapped ? "vectors dos" : "vectors program"; });
}

bool RunChildProgram(std::string_view file, std::string_view command_line) {
  Machine& m = Active();
  const pc::ChildRun run = m.host.RunChild(m, std::string(file), std::string(command_line));
  m.TraceEvent([&] {
    return "child " + pc::Quote(file) + " " + pc::Quote(command_line) +
           (run.started ? Format(" -> exit %d", run.exit_code) : " -> not started " + run.error);
  });
  // Only whether the child started reaches the caller; its exit code appears in the trace alone.
  return run.started;
}

void PlayerInit() {
  Machine& m = Active();
  m.player.Init();
  m.TraceEvent([] { return "player-init"; });
}

void PlayerSetChannelLevels(uint16_t channel1, uint16_t channel2, uint16_t channel3,
                            uint16_t channel4) {
  Machine& m = Active();
  m.player.SetChannelLevels({channel1, channel2, channel3, channel4});
  m.TraceEvent(
      [&] { return Format("player-levels %u %u %u %u", channel1, channel2, channel3, channel4); });
}

void PlayerStart(uint16_t& status, uint16_t device, uint16_t rate, uint16_t effects,
                 uint16_t end_mode, const std::string& file_name) {
  Machine& m = Active();
  // The player's status is written back before tracing, so the trace ends with it.
  status = m.player.Start(m.host, device, rate, effects, end_mode, file_name);
  m.TraceEvent([&] {
    return Format("player-start %u %u %u %u ", device, rate, effects, end_mode) +
           pc::Quote(file_name) + Format(" -> %u", status);
  });
}

void PlayerStop() {
  Machine& m = Active();
  m.player.Stop();
  m.TraceEvent([] { return "player-stop"; });
}
