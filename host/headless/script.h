// The input script of a headless run: one command a line.
//
//   at MS key NAME            a key: Esc, Enter, Space, Up, ..., F12, or one
//                             printable character
//   at MS type "TEXT"         the characters of TEXT, then Enter; inside the
//                             quotes a backslash takes the next character
//                             as it is
//   at MS type TEXT           the same with the rest of the line as TEXT
//   at MS mouse X Y BUTTONS   pointer at driver coordinates X Y (clamped to
//                             0..639 and 0..199) with the buttons none,
//                             left, right, middle or both
//   at MS shot FILE.png       a screenshot of what the monitor shows
//
// MS is virtual time in milliseconds from the program's start. A line that
// starts with '#' is a comment; after a command's own words, a word that
// starts with '#' begins a comment to the end of the line. The one line that
// cannot carry a comment is an unquoted `type`: all of it is typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/keyboard.h"

namespace host {

struct ScriptEvent {
  enum class Kind { kKey, kMouse, kShot };
  uint64_t at_ms = 0;
  Kind kind = Kind::kKey;
  pc::KeyStroke key;
  int mouse_x = 0;
  int mouse_y = 0;
  uint16_t mouse_buttons = 0;
  std::string file;
  int line = 0;  // in the script, for messages
};

// Parses a script; throws std::runtime_error with "line N: ..." on a bad
// line. Events come out ordered by time, lines of equal time in file order.
std::vector<ScriptEvent> ParseScript(const std::string& text);

}  // namespace host
