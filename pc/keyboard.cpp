/*
 * Queues keystrokes up to capacity and hands them out one byte per read.
 */
#include "pc/keyboard.h"

namespace pc {

bool Keyboard::Push(KeyStroke key) {
  if (buffer_.size() >= kCapacity) return false;
  buffer_.push_back(key);
  return true;
}

uint8_t Keyboard::ReadRaw() {
  // A held scan code goes out first, so an extended key's two halves stay together.
  if (pending_scan_code_) {
    const uint8_t scan_code = *pending_scan_code_;
    pending_scan_code_.reset();
    return scan_code;
  }
  if (buffer_.empty()) return 0;
  const KeyStroke key = buffer_.front();
  buffer_.pop_front();
  if (key.character == 0) pending_scan_code_ = key.scan_code;
  return key.character;
}

}  // namespace pc
