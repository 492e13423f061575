// Keys of a real keyboard (the window's, the page's) as the PC's BIOS put
// them in its buffer: a (character, scan code) pair per press, as a US
// keyboard gave them to a DOS program reading keys the standard way.
//
// Keys are taken by their position, not by the character the desktop's
// layout makes of them: DOS without a keyboard driver knew only the US
// layout, and the issue was read that way. A position is named by its USB
// HID usage (keyboard page), which is what SDL's scan codes are and what a
// browser's KeyboardEvent.code names; each host turns its own events into
// these.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/keyboard.h"

namespace host {

// USB HID usages of the keyboard page, for the keys the table knows and the
// modifiers around them.
// In rows, as the usages run.
// clang-format off
enum class Key : uint16_t {
  kNone = 0,
  kA = 0x04, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  kDigit1 = 0x1E, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
  kDigit0,
  kEnter = 0x28, kEscape, kBackspace, kTab, kSpace, kMinus, kEquals, kLeftBracket,
  kRightBracket, kBackslash,
  kSemicolon = 0x33, kApostrophe, kGrave, kComma, kPeriod, kSlash, kCapsLock,
  kF1 = 0x3A, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kInsert = 0x49, kHome, kPageUp, kDelete, kEnd, kPageDown, kRight, kLeft, kDown, kUp,
  kNumLock = 0x53, kKeypadDivide, kKeypadMultiply, kKeypadMinus, kKeypadPlus, kKeypadEnter,
  kKeypad1, kKeypad2, kKeypad3, kKeypad4, kKeypad5, kKeypad6, kKeypad7, kKeypad8, kKeypad9,
  kKeypad0, kKeypadPeriod, kNonUsBackslash,
  kLeftCtrl = 0xE0, kLeftShift, kLeftAlt, kLeftMeta, kRightCtrl, kRightShift, kRightAlt,
  kRightMeta,
};
// clang-format on

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
};

// The BIOS's answer to one press, or nothing for a key or combination that
// the standard keyboard read does not report (Alt+Tab, Ctrl+Up, a lone
// Shift, keypad 5 with Num Lock off, ...).
std::optional<pc::KeyStroke> BiosKey(Key key, const KeyModifiers& modifiers);

// BiosKey plus the BIOS's Alt+keypad entry: holding Alt and typing a number
// on the keypad gives the character with that code (modulo 256, scan code 0)
// when Alt is let go.
class KeyTranslator {
 public:
  std::optional<pc::KeyStroke> Press(Key key, const KeyModifiers& modifiers);
  std::optional<pc::KeyStroke> Release(Key key);

 private:
  bool composing_ = false;
  int composed_ = 0;
};

}  // namespace host
