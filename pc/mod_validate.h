// What the player lets reach the module library: a 4-channel ProTracker module
// with 31 samples, signed "M.K." (or "M!K!", ProTracker's mark for more than
// 64 patterns). Anything else is refused before the library sees it: the
// library reads dozens of other formats, and a file of another kind named
// like the music is a damaged file here, not something to play.
//
// A module cut inside its patterns is damaged and refused, as the original
// player refused it. One cut inside its sample data plays what it has, as
// trackers do: each sample keeps only the data present, its loop lies inside
// that data, and a sample with no data left is silent; but a file that keeps
// no sample data at all is damaged too. The library never sees a length
// without the data behind it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pc {

struct ModuleCheck {
  enum class Verdict { kIntact, kRepaired, kRefused };
  Verdict verdict = Verdict::kRefused;
  // What the library gets: header, patterns and sample data, nothing after
  // them. Empty when refused.
  std::vector<uint8_t> module;
  // Why the module was refused or what was repaired, for a person to read.
  std::string note;
};

ModuleCheck CheckModule(std::span<const uint8_t> bytes);

}  // namespace pc
