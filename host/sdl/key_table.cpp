#include "host/sdl/key_table.h"

#include <SDL_keycode.h>

#include <array>

namespace host {
namespace {

// Each code is written the way BIOS listings give it: scan code in the high
// byte, character in the low byte (0x1E61 is "a" on scan code 1Eh, 0x4800 is
// Up). kNone: the standard read reports nothing for that combination (the
// AT BIOS keeps such keys for its extended read only, or has no code).
constexpr int kNone = -1;

enum class Kind : uint8_t {
  kPlain,   // Shift picks the second code
  kLetter,  // Shift or Caps Lock (not both) picks the capital
  kKeypad,  // Shift or Num Lock (not both) picks the digit over the movement
};

struct Entry {
  SDL_Scancode key;
  Kind kind;
  int normal;
  int shifted;
  int ctrl;
  int alt;
};

constexpr std::array kTable = {
    // The typewriter keys, row by row.
    Entry{SDL_SCANCODE_ESCAPE, Kind::kPlain, 0x011B, 0x011B, 0x011B, kNone},
    Entry{SDL_SCANCODE_1, Kind::kPlain, 0x0231, 0x0221, kNone, 0x7800},
    Entry{SDL_SCANCODE_2, Kind::kPlain, 0x0332, 0x0340, 0x0300, 0x7900},
    Entry{SDL_SCANCODE_3, Kind::kPlain, 0x0433, 0x0423, kNone, 0x7A00},
    Entry{SDL_SCANCODE_4, Kind::kPlain, 0x0534, 0x0524, kNone, 0x7B00},
    Entry{SDL_SCANCODE_5, Kind::kPlain, 0x0635, 0x0625, kNone, 0x7C00},
    Entry{SDL_SCANCODE_6, Kind::kPlain, 0x0736, 0x075E, 0x071E, 0x7D00},
    Entry{SDL_SCANCODE_7, Kind::kPlain, 0x0837, 0x0826, kNone, 0x7E00},
    Entry{SDL_SCANCODE_8, Kind::kPlain, 0x0938, 0x092A, kNone, 0x7F00},
    Entry{SDL_SCANCODE_9, Kind::kPlain, 0x0A39, 0x0A28, kNone, 0x8000},
    Entry{SDL_SCANCODE_0, Kind::kPlain, 0x0B30, 0x0B29, kNone, 0x8100},
    Entry{SDL_SCANCODE_MINUS, Kind::kPlain, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    Entry{SDL_SCANCODE_EQUALS, Kind::kPlain, 0x0D3D, 0x0D2B, kNone, 0x8300},
    Entry{SDL_SCANCODE_BACKSPACE, Kind::kPlain, 0x0E08, 0x0E08, 0x0E7F, kNone},
    Entry{SDL_SCANCODE_TAB, Kind::kPlain, 0x0F09, 0x0F00, kNone, kNone},
    Entry{SDL_SCANCODE_Q, Kind::kLetter, 0x1071, 0x1051, 0x1011, 0x1000},
    Entry{SDL_SCANCODE_W, Kind::kLetter, 0x1177, 0x1157, 0x1117, 0x1100},
    Entry{SDL_SCANCODE_E, Kind::kLetter, 0x1265, 0x1245, 0x1205, 0x1200},
    Entry{SDL_SCANCODE_R, Kind::kLetter, 0x1372, 0x1352, 0x1312, 0x1300},
    Entry{SDL_SCANCODE_T, Kind::kLetter, 0x1474, 0x1454, 0x1414, 0x1400},
    Entry{SDL_SCANCODE_Y, Kind::kLetter, 0x1579, 0x1559, 0x1519, 0x1500},
    Entry{SDL_SCANCODE_U, Kind::kLetter, 0x1675, 0x1655, 0x1615, 0x1600},
    Entry{SDL_SCANCODE_I, Kind::kLetter, 0x1769, 0x1749, 0x1709, 0x1700},
    Entry{SDL_SCANCODE_O, Kind::kLetter, 0x186F, 0x184F, 0x180F, 0x1800},
    Entry{SDL_SCANCODE_P, Kind::kLetter, 0x1970, 0x1950, 0x1910, 0x1900},
    Entry{SDL_SCANCODE_LEFTBRACKET, Kind::kPlain, 0x1A5B, 0x1A7B, 0x1A1B, kNone},
    Entry{SDL_SCANCODE_RIGHTBRACKET, Kind::kPlain, 0x1B5D, 0x1B7D, 0x1B1D, kNone},
    Entry{SDL_SCANCODE_RETURN, Kind::kPlain, 0x1C0D, 0x1C0D, 0x1C0A, kNone},
    Entry{SDL_SCANCODE_A, Kind::kLetter, 0x1E61, 0x1E41, 0x1E01, 0x1E00},
    Entry{SDL_SCANCODE_S, Kind::kLetter, 0x1F73, 0x1F53, 0x1F13, 0x1F00},
    Entry{SDL_SCANCODE_D, Kind::kLetter, 0x2064, 0x2044, 0x2004, 0x2000},
    Entry{SDL_SCANCODE_F, Kind::kLetter, 0x2166, 0x2146, 0x2106, 0x2100},
    Entry{SDL_SCANCODE_G, Kind::kLetter, 0x2267, 0x2247, 0x2207, 0x2200},
    Entry{SDL_SCANCODE_H, Kind::kLetter, 0x2368, 0x2348, 0x2308, 0x2300},
    Entry{SDL_SCANCODE_J, Kind::kLetter, 0x246A, 0x244A, 0x240A, 0x2400},
    Entry{SDL_SCANCODE_K, Kind::kLetter, 0x256B, 0x254B, 0x250B, 0x2500},
    Entry{SDL_SCANCODE_L, Kind::kLetter, 0x266C, 0x264C, 0x260C, 0x2600},
    Entry{SDL_SCANCODE_SEMICOLON, Kind::kPlain, 0x273B, 0x273A, kNone, kNone},
    Entry{SDL_SCANCODE_APOSTROPHE, Kind::kPlain, 0x2827, 0x2822, kNone, kNone},
    Entry{SDL_SCANCODE_GRAVE, Kind::kPlain, 0x2960, 0x297E, kNone, kNone},
    Entry{SDL_SCANCODE_BACKSLASH, Kind::kPlain, 0x2B5C, 0x2B7C, 0x2B1C, kNone},
    // The key beside the left Shift on 102-key boards is the same key.
    Entry{SDL_SCANCODE_NONUSBACKSLASH, Kind::kPlain, 0x2B5C, 0x2B7C, 0x2B1C, kNone},
    Entry{SDL_SCANCODE_Z, Kind::kLetter, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    Entry{SDL_SCANCODE_X, Kind::kLetter, 0x2D78, 0x2D58, 0x2D18, 0x2D00},
    Entry{SDL_SCANCODE_C, Kind::kLetter, 0x2E63, 0x2E43, 0x2E03, 0x2E00},
    Entry{SDL_SCANCODE_V, Kind::kLetter, 0x2F76, 0x2F56, 0x2F16, 0x2F00},
    Entry{SDL_SCANCODE_B, Kind::kLetter, 0x3062, 0x3042, 0x3002, 0x3000},
    Entry{SDL_SCANCODE_N, Kind::kLetter, 0x316E, 0x314E, 0x310E, 0x3100},
    Entry{SDL_SCANCODE_M, Kind::kLetter, 0x326D, 0x324D, 0x320D, 0x3200},
    Entry{SDL_SCANCODE_COMMA, Kind::kPlain, 0x332C, 0x333C, kNone, kNone},
    Entry{SDL_SCANCODE_PERIOD, Kind::kPlain, 0x342E, 0x343E, kNone, kNone},
    Entry{SDL_SCANCODE_SLASH, Kind::kPlain, 0x352F, 0x353F, kNone, kNone},
    Entry{SDL_SCANCODE_SPACE, Kind::kPlain, 0x3920, 0x3920, 0x3920, 0x3920},

    // Function keys. F11 and F12 came with the 101-key board; they are given
    // as that board's BIOS gives them.
    Entry{SDL_SCANCODE_F1, Kind::kPlain, 0x3B00, 0x5400, 0x5E00, 0x6800},
    Entry{SDL_SCANCODE_F2, Kind::kPlain, 0x3C00, 0x5500, 0x5F00, 0x6900},
    Entry{SDL_SCANCODE_F3, Kind::kPlain, 0x3D00, 0x5600, 0x6000, 0x6A00},
    Entry{SDL_SCANCODE_F4, Kind::kPlain, 0x3E00, 0x5700, 0x6100, 0x6B00},
    Entry{SDL_SCANCODE_F5, Kind::kPlain, 0x3F00, 0x5800, 0x6200, 0x6C00},
    Entry{SDL_SCANCODE_F6, Kind::kPlain, 0x4000, 0x5900, 0x6300, 0x6D00},
    Entry{SDL_SCANCODE_F7, Kind::kPlain, 0x4100, 0x5A00, 0x6400, 0x6E00},
    Entry{SDL_SCANCODE_F8, Kind::kPlain, 0x4200, 0x5B00, 0x6500, 0x6F00},
    Entry{SDL_SCANCODE_F9, Kind::kPlain, 0x4300, 0x5C00, 0x6600, 0x7000},
    Entry{SDL_SCANCODE_F10, Kind::kPlain, 0x4400, 0x5D00, 0x6700, 0x7100},
    Entry{SDL_SCANCODE_F11, Kind::kPlain, 0x8500, 0x8700, 0x8900, 0x8B00},
    Entry{SDL_SCANCODE_F12, Kind::kPlain, 0x8600, 0x8800, 0x8A00, 0x8C00},

    // The grey movement keys: the standard read gives them as the keypad's
    // movement codes, whatever Shift and Num Lock say.
    Entry{SDL_SCANCODE_INSERT, Kind::kPlain, 0x5200, 0x5200, kNone, kNone},
    Entry{SDL_SCANCODE_DELETE, Kind::kPlain, 0x5300, 0x5300, kNone, kNone},
    Entry{SDL_SCANCODE_HOME, Kind::kPlain, 0x4700, 0x4700, 0x7700, kNone},
    Entry{SDL_SCANCODE_END, Kind::kPlain, 0x4F00, 0x4F00, 0x7500, kNone},
    Entry{SDL_SCANCODE_PAGEUP, Kind::kPlain, 0x4900, 0x4900, 0x8400, kNone},
    Entry{SDL_SCANCODE_PAGEDOWN, Kind::kPlain, 0x5100, 0x5100, 0x7600, kNone},
    Entry{SDL_SCANCODE_UP, Kind::kPlain, 0x4800, 0x4800, kNone, kNone},
    Entry{SDL_SCANCODE_DOWN, Kind::kPlain, 0x5000, 0x5000, kNone, kNone},
    Entry{SDL_SCANCODE_LEFT, Kind::kPlain, 0x4B00, 0x4B00, 0x7300, kNone},
    Entry{SDL_SCANCODE_RIGHT, Kind::kPlain, 0x4D00, 0x4D00, 0x7400, kNone},

    // The keypad: movement, or digits with Num Lock (Shift turns it round).
    Entry{SDL_SCANCODE_KP_7, Kind::kKeypad, 0x4700, 0x4737, 0x7700, kNone},
    Entry{SDL_SCANCODE_KP_8, Kind::kKeypad, 0x4800, 0x4838, kNone, kNone},
    Entry{SDL_SCANCODE_KP_9, Kind::kKeypad, 0x4900, 0x4939, 0x8400, kNone},
    Entry{SDL_SCANCODE_KP_4, Kind::kKeypad, 0x4B00, 0x4B34, 0x7300, kNone},
    Entry{SDL_SCANCODE_KP_5, Kind::kKeypad, kNone, 0x4C35, kNone, kNone},
    Entry{SDL_SCANCODE_KP_6, Kind::kKeypad, 0x4D00, 0x4D36, 0x7400, kNone},
    Entry{SDL_SCANCODE_KP_1, Kind::kKeypad, 0x4F00, 0x4F31, 0x7500, kNone},
    Entry{SDL_SCANCODE_KP_2, Kind::kKeypad, 0x5000, 0x5032, kNone, kNone},
    Entry{SDL_SCANCODE_KP_3, Kind::kKeypad, 0x5100, 0x5133, 0x7600, kNone},
    Entry{SDL_SCANCODE_KP_0, Kind::kKeypad, 0x5200, 0x5230, kNone, kNone},
    Entry{SDL_SCANCODE_KP_PERIOD, Kind::kKeypad, 0x5300, 0x532E, kNone, kNone},
    Entry{SDL_SCANCODE_KP_DIVIDE, Kind::kPlain, 0x352F, 0x352F, kNone, kNone},
    Entry{SDL_SCANCODE_KP_MULTIPLY, Kind::kPlain, 0x372A, 0x372A, kNone, kNone},
    Entry{SDL_SCANCODE_KP_MINUS, Kind::kPlain, 0x4A2D, 0x4A2D, kNone, kNone},
    Entry{SDL_SCANCODE_KP_PLUS, Kind::kPlain, 0x4E2B, 0x4E2B, kNone, kNone},
    Entry{SDL_SCANCODE_KP_ENTER, Kind::kPlain, 0x1C0D, 0x1C0D, 0x1C0A, kNone},
};

const Entry* Find(SDL_Scancode key) {
  for (const Entry& entry : kTable) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

std::optional<pc::KeyStroke> Stroke(int code) {
  if (code == kNone) return std::nullopt;
  return pc::KeyStroke{static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
}

// The digit of a keypad key, for Alt+keypad entry; -1 for any other key.
int KeypadDigit(SDL_Scancode key) {
  if (key == SDL_SCANCODE_KP_0) return 0;
  if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_9) return key - SDL_SCANCODE_KP_1 + 1;
  return -1;
}

}  // namespace

KeyModifiers ModifiersFromSdl(uint16_t sdl_modifiers) {
  KeyModifiers modifiers;
  modifiers.shift = (sdl_modifiers & KMOD_SHIFT) != 0;
  modifiers.ctrl = (sdl_modifiers & KMOD_CTRL) != 0;
  modifiers.alt = (sdl_modifiers & KMOD_ALT) != 0;
  modifiers.caps_lock = (sdl_modifiers & KMOD_CAPS) != 0;
  modifiers.num_lock = (sdl_modifiers & KMOD_NUM) != 0;
  return modifiers;
}

std::optional<pc::KeyStroke> BiosKey(SDL_Scancode key, const KeyModifiers& modifiers) {
  const Entry* entry = Find(key);
  if (entry == nullptr) return std::nullopt;
  // The BIOS looks at Alt first, then Ctrl, then the shift state.
  if (modifiers.alt) return Stroke(entry->alt);
  if (modifiers.ctrl) return Stroke(entry->ctrl);
  bool second = modifiers.shift;
  if (entry->kind == Kind::kLetter) second = modifiers.shift != modifiers.caps_lock;
  if (entry->kind == Kind::kKeypad) second = modifiers.shift != modifiers.num_lock;
  return Stroke(second ? entry->shifted : entry->normal);
}

std::optional<pc::KeyStroke> KeyTranslator::Press(SDL_Scancode key,
                                                  const KeyModifiers& modifiers) {
  const int digit = KeypadDigit(key);
  if (modifiers.alt && digit >= 0) {
    composing_ = true;
    composed_ = (composed_ * 10 + digit) % 256;
    return std::nullopt;
  }
  if (key != SDL_SCANCODE_LALT && key != SDL_SCANCODE_RALT) {
    composing_ = false;
    composed_ = 0;
  }
  return BiosKey(key, modifiers);
}

std::optional<pc::KeyStroke> KeyTranslator::Release(SDL_Scancode key) {
  if (key != SDL_SCANCODE_LALT && key != SDL_SCANCODE_RALT) return std::nullopt;
  const bool had_number = composing_;
  const int value = composed_;
  composing_ = false;
  composed_ = 0;
  // A number that comes to 0 gives nothing, as with the BIOS.
  if (!had_number || value == 0) return std::nullopt;
  return pc::KeyStroke{static_cast<uint8_t>(value), 0};
}

}  // namespace host
