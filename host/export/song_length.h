// How long one pass of a module lasts, as the player plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The module's length in milliseconds from its first order to its end;
// nothing when it is no module the player can read.
std::optional<uint32_t> SongLengthMs(const std::vector<uint8_t>& module);

// What an archive tells of a module.
struct SongFacts {
  std::string title;   // the module's own name, blanks at the end left out
  std::string format;  // as the player names it: "Protracker", ...
  int channels = 0;
  uint32_t length_ms = 0;  // one pass
};
// Nothing when it is no module the player can read.
std::optional<SongFacts> DescribeSong(const std::vector<uint8_t>& module);

}  // namespace host
