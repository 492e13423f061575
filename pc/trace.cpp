/*
 * Formats trace lines and the byte renderings that go into them: Emit puts the millisecond time
 * before the event and hands the line to the sink, while Hex, Quote and Fnv1a turn raw bytes into
 * text or a 32-bit name.
 */
#include "pc/trace.h"

#include <cstdio>

namespace pc {

void Trace::Emit(uint64_t ms, std::string_view event) const {
  // Without a sink no line is built; ms 1500 with event "key" gives "1500 key".
  if (!sink_) return;
  std::string line = std::to_string(ms);
  line += ' ';
  line += event;
  sink_(line);
}

std::string Hex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return text;
}

std::string Quote(std::string_view bytes) {
  std::string text = "\"";
  for (const char byte : bytes) {
    const auto c = static_cast<uint8_t>(byte);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += byte;
    } else if (c >= 32 && c < 127) {
      text += byte;
    } else {
      // Four characters and the terminating NUL: byte 0x07 becomes \x07.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      text += escaped;
    }
  }
  return text + "\"";
}

uint32_t Fnv1a(const uint8_t* bytes, size_t count) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < count; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace pc
