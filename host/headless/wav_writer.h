// A mono 16-bit WAV file written as the samples come, in blocks: a
// walkthrough hands over a few hundred samples at a time, millions in all.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace host {

class WavWriter {
 public:
  WavWriter(const std::string& path, int rate_hz);
  ~WavWriter();
  bool ok() const { return static_cast<bool>(file_); }
  void Write(const int16_t* samples, size_t count);
  // Fixes the sizes in the header; false when the file could not be written.
  bool Close();

 private:
  void WriteHeader();
  // Hands the samples gathered so far to the file.
  void Flush();
  std::ofstream file_;
  std::vector<char> pending_;  // little-endian sample bytes not yet written
  int rate_hz_;
  uint32_t data_bytes_ = 0;
  bool closed_ = false;
};

}  // namespace host
