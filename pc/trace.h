// The machine's trace: one line per platform event, each beginning with the
// time in milliseconds since the program started. The format is documented
// in docs/trace-format.md and kept stable: tests and users read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pc {

class Trace {
 public:
  using Sink = std::function<void(const std::string& line)>;

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  bool enabled() const { return static_cast<bool>(sink_); }
  void Emit(uint64_t ms, std::string_view event) const;

 private:
  Sink sink_;
};

// Bytes as lower-case hexadecimal, two digits each, no separators.
std::string Hex(const uint8_t* bytes, size_t count);
// Bytes in double quotes: printable ASCII as it is, '"' and '\' escaped, any
// other byte as \xNN.
std::string Quote(std::string_view bytes);
// FNV-1a, 32 bits: how the trace names a picture.
uint32_t Fnv1a(const uint8_t* bytes, size_t count);

}  // namespace pc
