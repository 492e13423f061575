/*
 * Answers the program's driver calls from the state the host sets through Move; Move and functions
 * 0 to 2 bump the generation.
 */
#include "pc/mouse.h"

#include <algorithm>

namespace pc {

void MouseDriver::Call(MouseRegisters& registers) {
  switch (registers.ax) {
    case 0:  // reset: pointer hidden and centred, two buttons
      visibility_ = -1;
      x_ = (kMouseMaxX + 1) / 2;
      y_ = (kMouseMaxY + 1) / 2;
      registers.ax = 0xFFFF;
      registers.bx = 2;
      ++generation_;
      break;
    case 1:
      // Show stops at 0, so surplus shows never cost extra hides later.
      if (visibility_ < 0) ++visibility_;
      ++generation_;
      break;
    case 2:
      --visibility_;
      ++generation_;
      break;
    case 3:
      registers.bx = buttons_ | unread_presses_;
      unread_presses_ = 0;
      registers.cx = static_cast<uint16_t>(x_);
      registers.dx = static_cast<uint16_t>(y_);
      break;
    default:
      break;
  }
}

void MouseDriver::Move(int x, int y, uint16_t buttons) {
  x_ = std::clamp(x, 0, kMouseMaxX);
  y_ = std::clamp(y, 0, kMouseMaxY);
  // Latches up-to-down transitions: buttons_ 1 and new 3 add bit 1 (value 2).
  unread_presses_ |= buttons & ~buttons_ & 7;
  buttons_ = buttons & 7;
  ++generation_;
}

}  // namespace pc
