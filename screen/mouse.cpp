/*
 * Holds the menu's driver words and passes them to the platform's mouse call.
 */
#include "screen/mouse.h"

#include "pc/platform.h"

MouseWords MouseState;

void MouseCall(MouseWords& state) {
  CallMouseDriver(state.function, state.buttons, state.x, state.y);
}

void ShowMousePointer() {
  MouseState.function = kMouseShow;
  MouseCall(MouseState);
}
