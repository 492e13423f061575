// The mouse driver, in the coordinates it uses in mode 13h: x 0..639 (two
// units per pixel column), y 0..199. The pointer is not drawn into video
// memory: the presentation draws it over the picture while it is shown.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr int kMouseMaxX = 639;
inline constexpr int kMouseMaxY = 199;

struct MouseRegisters {
  uint16_t ax = 0;  // function going in, status coming out
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
};

class MouseDriver {
 public:
  // Functions 0 (reset), 1 (show), 2 (hide) and 3 (read position and
  // buttons); any other function leaves the registers as they are.
  void Call(MouseRegisters& registers);

  // The host moves the mouse: position in driver units (clamped to the
  // range), buttons as bit 0 left, bit 1 right, bit 2 middle. A button
  // pressed here reads as pressed at the next function 3 even when it was
  // let go before: a click on a real mouse lasted long enough for a program
  // that polls the buttons to see it, and a tap on a touchpad or a scripted
  // click must not be lost between two polls.
  void Move(int x, int y, uint16_t buttons);

  bool PointerShown() const { return visibility_ >= 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  uint16_t buttons() const { return buttons_; }
  uint64_t generation() const { return generation_; }

 private:
  int x_ = 320;
  int y_ = 100;
  uint16_t buttons_ = 0;
  uint16_t unread_presses_ = 0;  // pressed since the last function 3
  int visibility_ = -1;          // the driver's show counter: shown when it is 0
  uint64_t generation_ = 0;
};

}  // namespace pc
