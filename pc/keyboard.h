// The keyboard: the BIOS type-ahead buffer of (character, scan code) pairs,
// and the run-time's key reader that splits an extended key in two.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace pc {

struct KeyStroke {
  uint8_t character = 0;  // 0 for an extended key (arrows, F keys, ...)
  uint8_t scan_code = 0;
};

class Keyboard {
 public:
  // The BIOS buffer holds 15 keys; a key typed into a full buffer is lost
  // (the BIOS beeps). Returns false then.
  static constexpr size_t kCapacity = 15;
  bool Push(KeyStroke key);

  // True when ReadRaw can answer without waiting, including the second half
  // of an extended key.
  bool Pending() const { return pending_scan_code_.has_value() || !buffer_.empty(); }

  // An ordinary key yields its character; an extended key yields 0, and its
  // scan code at the next read. Call only when Pending().
  uint8_t ReadRaw();

  size_t Buffered() const { return buffer_.size(); }

 private:
  std::deque<KeyStroke> buffer_;
  std::optional<uint8_t> pending_scan_code_;
};

}  // namespace pc
