// A mono 16-bit WAV file written as the samples come, in blocks: a
// walkthrough hands over a few hundred samples at a time, millions in all.
// It takes its name only when closed whole (host/atomic_file.h); a writer
// destroyed unclosed, or one whose writes failed, leaves nothing behind.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/atomic_file.h"

namespace host {

// The most sample bytes a WAV file can hold: its sizes are 32-bit, and the
// RIFF size counts 36 bytes of header besides the samples.
constexpr uint64_t kWavMaxDataBytes = 0xFFFFFFFFu - 36 - 1;

class WavWriter {
 public:
  WavWriter(const std::string& path, int rate_hz, uint64_t max_data_bytes = kWavMaxDataBytes);
  ~WavWriter();
  bool ok() const { return file_.file() != nullptr && file_.error().empty(); }
  // Samples past the format's limit are not written, and full() tells.
  void Write(const int16_t* samples, size_t count);
  bool full() const { return full_; }
  // A LIST/INFO chunk after the samples: four-letter ids ("INAM", "IART",
  // ...) and their texts. Set before Close.
  void SetInfo(std::vector<std::pair<std::string, std::string>> info) { info_ = std::move(info); }
  // Fixes the sizes in the header and gives the file its name; false when
  // the file could not be written, with error() saying why.
  bool Close();
  const std::string& error() const { return file_.error(); }

 private:
  void WriteHeader();
  // The LIST chunk's bytes, or none without info.
  std::string InfoChunk() const;
  // Hands the samples gathered so far to the file.
  void Flush();
  AtomicFile file_;
  std::vector<char> pending_;  // little-endian sample bytes not yet written
  int rate_hz_;
  uint32_t data_bytes_ = 0;
  uint64_t max_data_bytes_;
  bool full_ = false;
  bool closed_ = false;
  std::vector<std::pair<std::string, std::string>> info_;
  uint32_t info_bytes_ = 0;
  bool written_ = false;  // closed whole, under its name
};

}  // namespace host
