// Key codes: an ordinary key is its character code, an extended key 256 plus
// its scan code.
#pragma once

#include <cstdint>

using KeyCode = uint16_t;

inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyEsc = 27;
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyUp = 256 + 72;    // 328
inline constexpr KeyCode kKeyDown = 256 + 80;  // 336

// Callers test KeyPending first, so this never waits. An extended key is
// joined only when its second half is already pending.
KeyCode ReadKeyCode();
