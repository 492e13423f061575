// The mouse driver as the program calls it.
#pragma once

#include <cstdint>

// The four words exchanged with the driver, in this order.
struct MouseWords {
  uint16_t function = 0;  // function going in, result coming out
  uint16_t buttons = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

inline constexpr uint16_t kMouseReset = 0;
inline constexpr uint16_t kMouseShow = 1;
inline constexpr uint16_t kMouseStatus = 3;

// The menu's one instance.
extern MouseWords MouseState;

// Hands the four words to the driver and stores what it hands back.
void MouseCall(MouseWords& state);

// Function 1 through the menu's MouseState.
void ShowMousePointer();
