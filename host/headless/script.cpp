#include "host/headless/script.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "host/headless/key_names.h"

namespace host {
namespace {

[[noreturn]] void Fail(int line, const std::string& message) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

uint64_t ParseNumber(int line, const std::string& word, const char* what) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos ||
      word.size() > 12) {
    Fail(line, std::string("expected ") + what + ", found '" + word + "'");
  }
  return std::stoull(word);
}

uint16_t ParseButtons(int line, const std::string& word) {
  if (word == "none") return 0;
  if (word == "left") return 1;
  if (word == "right") return 2;
  if (word == "both") return 3;
  if (word == "middle") return 4;
  Fail(line, "buttons must be none, left, right, middle or both, not '" + word + "'");
}

}  // namespace

std::vector<ScriptEvent> ParseScript(const std::string& text) {
  std::vector<ScriptEvent> events;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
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
      std::string name, extra;
      words >> name;
      if (words >> extra) Fail(number, "one key per line");
      const auto key = KeyByName(name);
      if (!key) Fail(number, "unknown key '" + name + "'");
      event.key = *key;
      events.push_back(event);
    } else if (command == "type") {
      std::string rest;
      std::getline(words, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      for (const char c : rest) {
        const auto key = KeyForCharacter(c);
        if (!key) Fail(number, std::string("cannot type '") + c + "'");
        event.key = *key;
        events.push_back(event);
      }
      event.key = pc::KeyStroke{13, 0x1C};
      events.push_back(event);
    } else if (command == "mouse") {
      std::string x, y, buttons, extra;
      words >> x >> y >> buttons;
      if (words >> extra) Fail(number, "mouse takes X Y BUTTONS");
      event.kind = ScriptEvent::Kind::kMouse;
      event.mouse_x = static_cast<int>(ParseNumber(number, x, "the x coordinate"));
      event.mouse_y = static_cast<int>(ParseNumber(number, y, "the y coordinate"));
      event.mouse_buttons = ParseButtons(number, buttons);
      events.push_back(event);
    } else if (command == "shot") {
      std::string file, extra;
      words >> file;
      if (file.empty() || (words >> extra)) Fail(number, "shot takes one FILE.png");
      event.kind = ScriptEvent::Kind::kShot;
      event.file = file;
      events.push_back(event);
    } else {
      Fail(number, "unknown command '" + command + "' (key, type, mouse or shot)");
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at_ms < b.at_ms; });
  return events;
}

}  // namespace host
