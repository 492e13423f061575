// The run-time's line input and its Read of a whole number.
#include <string>

#include "pc/machine.h"
#include "pc/platform.h"
#include "pc/text_writer.h"

namespace {

constexpr size_t kLineCapacity = 127;  // the run-time's input buffer

uint8_t WaitForKey(pc::Machine& m) {
  m.host.Poll(m, pc::Host::PollKind::kKeyboard);
  while (!m.keyboard.Pending()) m.host.Poll(m, pc::Host::PollKind::kIdle);
  return m.keyboard.ReadRaw();
}

// One typed line, echoed as typed; Backspace edits, Enter ends it. Extended
// keys (0 and a scan code) are not part of a line.
std::string ReadLine(pc::Machine& m, uint8_t attribute) {
  std::string line;
  for (;;) {
    const uint8_t key = WaitForKey(m);
    if (key == 0) {
      WaitForKey(m);  // the scan code
    } else if (key == 13) {
      m.RingBell(pc::WriteTeletype(m.vga, "\r\n", attribute));
      return line;
    } else if (key == 8) {
      if (!line.empty()) {
        line.pop_back();
        pc::WriteTeletype(m.vga, "\b \b", attribute);
      }
    } else if (key >= 32 && line.size() < kLineCapacity) {
      line += static_cast<char>(key);
      pc::WriteTeletype(m.vga, std::string_view(line).substr(line.size() - 1), attribute);
    }
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An optionally signed decimal number in the range of a 16-bit integer.
bool ParseWholeNumber(const std::string& token, int16_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == token.size()) return false;
  long magnitude = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    magnitude = magnitude * 10 + (token[i] - '0');
    if (magnitude > 32768) return false;
  }
  const long signed_value = negative ? -magnitude : magnitude;
  if (signed_value > 32767) return false;
  value = static_cast<int16_t>(signed_value);
  return true;
}

}  // namespace

int16_t ReadWholeNumber(uint8_t echo_attribute) {
  pc::Machine& m = pc::CurrentMachine();
  m.NoteActivity();
  for (;;) {
    m.reading_line = true;
    const std::string line = ReadLine(m, echo_attribute);
    m.reading_line = false;
    m.TraceEvent([&] { return "input " + pc::Quote(line); });
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) continue;  // blank lines are skipped
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    int16_t value = 0;
    if (!ParseWholeNumber(line.substr(start, end - start), value)) RunTimeError(106);
    return value;  // the rest of the line is discarded
  }
}
