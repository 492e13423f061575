/*
 * Builds a headless-host script as text, one "at MS COMMAND" line per call, while tracking the
 * latest time used and the time a menu entry is opened. After re-reads script text and shifts
 * every time by a base.
 */
#include "scenario_script.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

Script& Script::At(uint64_t ms, const std::string& command) {
  text_ += "at " + std::to_string(ms) + " " + command + "\n";
  // The maximum is kept, so adding lines out of time order never lowers last_ms().
  last_ms_ = std::max(last_ms_, ms);
  return *this;
}

Script& Script::After(uint64_t base_ms, const std::string& lines) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string at, command;
    uint64_t ms = 0;
    if (!(words >> at >> ms) || at != "at") {
      throw std::invalid_argument("not a script line \"at MS COMMAND\": " + line);
    }
    // Only the one blank after the time goes: typed text keeps its own.
    std::getline(words, command);
    if (!command.empty() && command[0] == ' ') command.erase(0, 1);
    At(base_ms + ms, command);
  }
  return *this;
}

Script& Script::OpenEntry(int entry) {
  for (int row = 2; row <= entry; ++row) AtMenu(kMenuFrameMs * (row - 1), "key Down");
  // For entry 3: Downs go at menu start +10 and +20 ms, and Enter at menu start +80 (10 × 3 + 50).
  opened_ms_ = kMenuStartMs + kMenuFrameMs * entry + 50;
  return At(opened_ms_, "key Enter");
}
