// The two video modes the issue uses, as the video BIOS numbers them. One
// set of names for the platform operations and the emulated VGA alike.
#pragma once

#include <cstdint>

inline constexpr uint8_t kVideoModeText = 0x03;      // 80 x 25 colour text
inline constexpr uint8_t kVideoModeGraphics = 0x13;  // 320 x 200, 256 colours
