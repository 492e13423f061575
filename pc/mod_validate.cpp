#include "pc/mod_validate.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

constexpr size_t kSampleCount = 31;
constexpr size_t kSampleHeaderAt = 20;
constexpr size_t kSampleHeaderBytes = 30;
constexpr size_t kSongLengthAt = 950;
constexpr size_t kOrdersAt = 952;
constexpr size_t kOrderCount = 128;
constexpr size_t kSignatureAt = 1080;
constexpr size_t kHeaderBytes = 1084;
constexpr size_t kPatternBytes = 64 * 4 * 4;  // 64 rows of 4 channels, 4 bytes a note
constexpr uint8_t kLastPattern = 0x7F;

// Offsets inside a sample's header.
constexpr size_t kLengthAt = 22;  // in 16-bit words, as the loop fields
constexpr size_t kFinetuneAt = 24;
constexpr size_t kVolumeAt = 25;
constexpr size_t kLoopStartAt = 26;
constexpr size_t kLoopLengthAt = 28;

unsigned ReadWord(const std::vector<uint8_t>& bytes, size_t at) {
  return unsigned(bytes[at]) << 8 | bytes[at + 1];
}

void WriteWord(std::vector<uint8_t>& bytes, size_t at, unsigned value) {
  bytes[at] = static_cast<uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<uint8_t>(value);
}

ModuleCheck Refuse(std::string why) {
  return ModuleCheck{ModuleCheck::Verdict::kRefused, {}, std::move(why)};
}

// How many patterns the file holds, counted the way the library counts them:
// the highest pattern number in the order table, up to the first entry that
// is no pattern number at all.
size_t PatternsNamed(const std::vector<uint8_t>& header) {
  size_t highest = 0;
  for (size_t i = 0; i < kOrderCount; ++i) {
    const uint8_t order = header[kOrdersAt + i];
    if (order > kLastPattern) break;
    highest = std::max<size_t>(highest, order);
  }
  return highest + 1;
}

}  // namespace

ModuleCheck CheckModule(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return Refuse("shorter than a module's header");
  std::vector<uint8_t> header(bytes.begin(), bytes.begin() + kHeaderBytes);
  const char* signature = reinterpret_cast<const char*>(&header[kSignatureAt]);
  if (std::memcmp(signature, "M.K.", 4) != 0 && std::memcmp(signature, "M!K!", 4) != 0) {
    return Refuse("not a 4-channel ProTracker module");
  }
  std::string repairs;
  const size_t song_length = header[kSongLengthAt];
  if (song_length < 1 || song_length > kOrderCount)
    return Refuse("the song length is out of range");
  for (size_t i = 0; i < song_length; ++i) {
    if (header[kOrdersAt + i] > kLastPattern) return Refuse("the song names a pattern past 127");
  }
  for (size_t sample = 0; sample < kSampleCount; ++sample) {
    const size_t at = kSampleHeaderAt + sample * kSampleHeaderBytes;
    if (header[at + kFinetuneAt] > 0x0F) return Refuse("a sample's finetune is out of range");
    if (header[at + kVolumeAt] > 64) return Refuse("a sample's volume is out of range");
  }

  // The patterns must all be there: a file that ends inside them is damaged,
  // as it was for the original player, which read the patterns whole.
  const size_t patterns = PatternsNamed(header);
  const size_t whole_patterns = (bytes.size() - kHeaderBytes) / kPatternBytes;
  if (whole_patterns < patterns) return Refuse("the file ends inside its patterns");

  // The samples follow the patterns in order. A file cut inside them plays
  // what it holds, as trackers do: each sample keeps the data present.
  size_t data_at = kHeaderBytes + patterns * kPatternBytes;
  size_t data_claimed = 0;
  size_t data_bytes = 0;
  std::vector<std::pair<size_t, size_t>>
      sample_data;  // where each sample's data lies, and its bytes
  for (size_t sample = 0; sample < kSampleCount; ++sample) {
    const size_t at = kSampleHeaderAt + sample * kSampleHeaderBytes;
    const size_t length_bytes = 2 * size_t{ReadWord(header, at + kLengthAt)};
    const size_t present =
        std::min(length_bytes, (bytes.size() - std::min(bytes.size(), data_at)) & ~size_t{1});
    if (present < length_bytes) {
      WriteWord(header, at + kLengthAt, static_cast<unsigned>(present / 2));
      const size_t loop_start = 2 * size_t{ReadWord(header, at + kLoopStartAt)};
      const size_t loop_length = 2 * size_t{ReadWord(header, at + kLoopLengthAt)};
      if (loop_length > 2) {
        // A loop of fewer than two words, or none, plays the sample once.
        const size_t kept_loop =
            loop_start < present ? std::min(loop_length, present - loop_start) : 0;
        if (kept_loop >= 4) {
          WriteWord(header, at + kLoopLengthAt, static_cast<unsigned>(kept_loop / 2));
        } else {
          WriteWord(header, at + kLoopStartAt, 0);
          WriteWord(header, at + kLoopLengthAt, 1);
        }
      }
      if (present == 0) {
        WriteWord(header, at + kLoopStartAt, 0);
        WriteWord(header, at + kLoopLengthAt, 1);
      }
      repairs += "sample " + std::to_string(sample + 1) + " keeps " + std::to_string(present) +
                 " of its " + std::to_string(length_bytes) + " bytes; ";
    }
    sample_data.emplace_back(data_at, present);
    data_at += length_bytes;
    data_bytes += present;
    data_claimed += length_bytes;
  }
  // Cut before any sample data at all: nothing of the music is left.
  if (data_bytes == 0 && data_claimed > 0) return Refuse("the file ends before any sample data");

  ModuleCheck check;
  check.verdict = repairs.empty() ? ModuleCheck::Verdict::kIntact : ModuleCheck::Verdict::kRepaired;
  if (!repairs.empty()) check.note = repairs.substr(0, repairs.size() - 2);
  check.module = std::move(header);
  check.module.reserve(kHeaderBytes + patterns * kPatternBytes + data_bytes);
  const auto patterns_begin = bytes.begin() + kHeaderBytes;
  check.module.insert(check.module.end(), patterns_begin,
                      patterns_begin + patterns * kPatternBytes);
  for (const auto& [at, length] : sample_data) {
    if (length > 0)
      check.module.insert(check.module.end(), bytes.begin() + at, bytes.begin() + at + length);
  }
  // The library takes sample data that starts with "ADPCM" for a packed
  // sample of another format, whose layout is not this one.
  size_t sample_at = kHeaderBytes + patterns * kPatternBytes;
  for (const auto& [at, length] : sample_data) {
    if (length > 0 && sample_at + 5 <= check.module.size() &&
        std::memcmp(&check.module[sample_at], "ADPCM", 5) == 0) {
      return Refuse("a sample is packed (not a ProTracker module)");
    }
    sample_at += length;
  }
  return check;
}

}  // namespace pc
