/*
 * Parses a headless script into key, mouse and screenshot events ordered by time. Each line that
 * is neither blank nor a comment reads "at MS COMMAND ...", split into words by a stream. Errors
 * throw runtime_error with the line number, and offending words are shown escaped and cut short. A
 * type command becomes one key event per character plus Enter, all at the same time.
 */
#include "host/headless/script.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "host/headless/key_names.h"
#include "pc/mouse.h"

namespace host {
namespace {

// A word of the script as an error message shows it: control bytes and
// anything past ASCII escaped, cut after 40 characters.
std::string Shown(std::string_view word) {
  constexpr size_t kLongest = 40;
  std::string shown = "'";
  for (size_t i = 0; i < word.size() && i < kLongest; ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    // The backslash itself is escaped too, so a literal "\x41" in the script cannot pass for an
    // escape; a tab shows as \x09.
    if (c < 0x20 || c >= 0x7F || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  // Words longer than 40 characters are cut, and "..." shows that they were.
  if (word.size() > kLongest) shown += "...";
  return shown + "'";
}

[[noreturn]] void Fail(int line, const std::string& message) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

uint64_t ParseNumber(int line, const std::string& word, const char* what) {
  // Capping the length at 12 digits keeps stoull far from overflow, since the largest accepted
  // value is 999999999999.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos ||
      word.size() > 12) {
    Fail(line, std::string("expected ") + what + ", found " + Shown(word));
  }
  return std::stoull(word);
}

uint16_t ParseButtons(int line, const std::string& word) {
  if (word == "none") return 0;
  if (word == "left") return 1;
  if (word == "right") return 2;
  if (word == "both") return 3;
  // The values are button bits: left 1, right 2, middle 4; "both" is left and right together.
  if (word == "middle") return 4;
  Fail(line, "buttons must be none, left, right, middle or both, not " + Shown(word));
}

// After a command's own words only a comment may follow: a word that starts
// with '#' and everything after it.
void ExpectEnd(int line, std::istringstream& words, const char* usage) {
  std::string extra;
  // A failed read means nothing is left; a word that was read is never empty, so extra[0] exists.
  if (words >> extra && extra[0] != '#') Fail(line, usage);
}

// `type "TEXT"`: the text between the quotes, \" and \\ standing for " and
// \; a comment may follow. `type TEXT`: the rest of the line as it stands.
std::string TypedText(int line, std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  const size_t start = rest.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  // Unquoted text drops only the one space after "type" and keeps the rest, trailing spaces and
  // '#' included: "at 0 type hi # x" types "hi # x".
  if (rest[start] != '"') return rest.substr(rest[0] == ' ' ? 1 : 0);
  std::string text;
  size_t i = start + 1;
  for (; i < rest.size() && rest[i] != '"'; ++i) {
    // A backslash takes the next character as it stands; a backslash that ends the line is kept as
    // itself.
    if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
    text += rest[i];
  }
  // i reaches the end only when no closing quote was found.
  if (i == rest.size()) Fail(line, "the quoted text has no closing quote");
  std::istringstream after(rest.substr(i + 1));
  ExpectEnd(line, after, "type takes one quoted text");
  return text;
}

}  // namespace

std::vector<ScriptEvent> ParseScript(const std::string& text) {
  std::vector<ScriptEvent> events;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    // Drops the carriage return of CRLF line ends.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    // Blank lines and comment lines are skipped but still counted, so error line numbers match the
    // file.
    if (first == std::string::npos || raw[first] == '#') continue;
    std::istringstream words(raw);
    std::string at, time, command;
    words >> at >> time >> command;
    if (at != "at") Fail(number, "a command starts with 'at MS'");
    const uint64_t at_ms = ParseNumber(number, time, "a time in milliseconds");
    ScriptEvent event;
    event.at_ms = at_ms;
    event.line = number;
    if (command == "key") {
      std::string name;
      words >> name;
      ExpectEnd(number, words, "one key per line");
      const auto key = KeyByName(name);
      if (!key) Fail(number, "unknown key " + Shown(name));
      event.key = *key;
      events.push_back(event);
    } else if (command == "type") {
      for (const char c : TypedText(number, words)) {
        const auto key = KeyForCharacter(c);
        if (!key) Fail(number, "cannot type " + Shown(std::string(1, c)));
        event.key = *key;
        events.push_back(event);
      }
      // type always ends with Enter (character 13, scan code 0x1C), even for empty text.
      event.key = pc::KeyStroke{13, 0x1C};
      events.push_back(event);
    } else if (command == "mouse") {
      std::string x, y, buttons;
      words >> x >> y >> buttons;
      ExpectEnd(number, words, "mouse takes X Y BUTTONS");
      event.kind = ScriptEvent::Kind::kMouse;
      // Beyond the driver's range the pointer stands at its edge.
      event.mouse_x = static_cast<int>(std::min<uint64_t>(
          ParseNumber(number, x, "the x coordinate"), static_cast<uint64_t>(pc::kMouseMaxX)));
      event.mouse_y = static_cast<int>(std::min<uint64_t>(
          ParseNumber(number, y, "the y coordinate"), static_cast<uint64_t>(pc::kMouseMaxY)));
      event.mouse_buttons = ParseButtons(number, buttons);
      events.push_back(event);
    } else if (command == "shot") {
      std::string file;
      words >> file;
      // A file starting with '#' would be a comment, so it counts as no file.
      if (file.empty() || file[0] == '#') Fail(number, "shot takes one FILE.png");
      ExpectEnd(number, words, "shot takes one FILE.png");
      event.kind = ScriptEvent::Kind::kShot;
      event.file = file;
      events.push_back(event);
    } else {
      Fail(number, "unknown command " + Shown(command) + " (key, type, mouse or shot)");
    }
  }
  // The stable sort lets lines appear in any time order, while events at equal times, such as the
  // characters of one type command, keep their script order.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at_ms < b.at_ms; });
  return events;
}

}  // namespace host
