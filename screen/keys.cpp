/*
 * Reads one key, joining a zero byte with its pending scan code.
 */
#include "screen/keys.h"

#include "pc/platform.h"

KeyCode ReadKeyCode() {
  const uint8_t key = ReadRawKey();
  if (key == 0 && KeyPending()) return static_cast<KeyCode>(256 + ReadRawKey());
  return key;
}
