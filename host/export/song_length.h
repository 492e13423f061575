// How long one pass of a module lasts, as the player plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace host {

// The module's length in milliseconds from its first order to its end;
// nothing when it is no module the player can read.
std::optional<uint32_t> SongLengthMs(const std::vector<uint8_t>& module);

}  // namespace host
