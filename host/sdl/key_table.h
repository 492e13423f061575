// Keys of the window's keyboard as the PC's BIOS put them in its buffer: a
// (character, scan code) pair per press, as a US keyboard gave them to a DOS
// program reading keys the standard way.
//
// Keys are taken by their position (SDL scan codes), not by the character
// the desktop's layout makes of them: DOS without a keyboard driver knew
// only the US layout, and the issue was read that way.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>
#include <optional>

#include "pc/keyboard.h"

namespace host {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
};

// SDL's modifier bits (SDL_Keymod) as the BIOS's shift state.
KeyModifiers ModifiersFromSdl(uint16_t sdl_modifiers);

// The BIOS's answer to one press, or nothing for a key or combination that
// the standard keyboard read does not report (Alt+Tab, Ctrl+Up, a lone
// Shift, keypad 5 with Num Lock off, ...).
std::optional<pc::KeyStroke> BiosKey(SDL_Scancode key, const KeyModifiers& modifiers);

// BiosKey plus the BIOS's Alt+keypad entry: holding Alt and typing a number
// on the keypad gives the character with that code (modulo 256, scan code 0)
// when Alt is let go.
class KeyTranslator {
 public:
  std::optional<pc::KeyStroke> Press(SDL_Scancode key, const KeyModifiers& modifiers);
  std::optional<pc::KeyStroke> Release(SDL_Scancode key);

 private:
  bool composing_ = false;
  int composed_ = 0;
};

}  // namespace host
