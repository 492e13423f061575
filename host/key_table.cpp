#include "host/key_table.h"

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
  Key key;
  Kind kind;
  int normal;
  int shifted;
  int ctrl;
  int alt;
};

constexpr std::array kTable = {
    // The typewriter keys, row by row.
    Entry{Key::kEscape, Kind::kPlain, 0x011B, 0x011B, 0x011B, kNone},
    Entry{Key::kDigit1, Kind::kPlain, 0x0231, 0x0221, kNone, 0x7800},
    Entry{Key::kDigit2, Kind::kPlain, 0x0332, 0x0340, 0x0300, 0x7900},
    Entry{Key::kDigit3, Kind::kPlain, 0x0433, 0x0423, kNone, 0x7A00},
    Entry{Key::kDigit4, Kind::kPlain, 0x0534, 0x0524, kNone, 0x7B00},
    Entry{Key::kDigit5, Kind::kPlain, 0x0635, 0x0625, kNone, 0x7C00},
    Entry{Key::kDigit6, Kind::kPlain, 0x0736, 0x075E, 0x071E, 0x7D00},
    Entry{Key::kDigit7, Kind::kPlain, 0x0837, 0x0826, kNone, 0x7E00},
    Entry{Key::kDigit8, Kind::kPlain, 0x0938, 0x092A, kNone, 0x7F00},
    Entry{Key::kDigit9, Kind::kPlain, 0x0A39, 0x0A28, kNone, 0x8000},
    Entry{Key::kDigit0, Kind::kPlain, 0x0B30, 0x0B29, kNone, 0x8100},
    Entry{Key::kMinus, Kind::kPlain, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    Entry{Key::kEquals, Kind::kPlain, 0x0D3D, 0x0D2B, kNone, 0x8300},
    Entry{Key::kBackspace, Kind::kPlain, 0x0E08, 0x0E08, 0x0E7F, kNone},
    Entry{Key::kTab, Kind::kPlain, 0x0F09, 0x0F00, kNone, kNone},
    Entry{Key::kQ, Kind::kLetter, 0x1071, 0x1051, 0x1011, 0x1000},
    Entry{Key::kW, Kind::kLetter, 0x1177, 0x1157, 0x1117, 0x1100},
    Entry{Key::kE, Kind::kLetter, 0x1265, 0x1245, 0x1205, 0x1200},
    Entry{Key::kR, Kind::kLetter, 0x1372, 0x1352, 0x1312, 0x1300},
    Entry{Key::kT, Kind::kLetter, 0x1474, 0x1454, 0x1414, 0x1400},
    Entry{Key::kY, Kind::kLetter, 0x1579, 0x1559, 0x1519, 0x1500},
    Entry{Key::kU, Kind::kLetter, 0x1675, 0x1655, 0x1615, 0x1600},
    Entry{Key::kI, Kind::kLetter, 0x1769, 0x1749, 0x1709, 0x1700},
    Entry{Key::kO, Kind::kLetter, 0x186F, 0x184F, 0x180F, 0x1800},
    Entry{Key::kP, Kind::kLetter, 0x1970, 0x1950, 0x1910, 0x1900},
    Entry{Key::kLeftBracket, Kind::kPlain, 0x1A5B, 0x1A7B, 0x1A1B, kNone},
    Entry{Key::kRightBracket, Kind::kPlain, 0x1B5D, 0x1B7D, 0x1B1D, kNone},
    Entry{Key::kEnter, Kind::kPlain, 0x1C0D, 0x1C0D, 0x1C0A, kNone},
    Entry{Key::kA, Kind::kLetter, 0x1E61, 0x1E41, 0x1E01, 0x1E00},
    Entry{Key::kS, Kind::kLetter, 0x1F73, 0x1F53, 0x1F13, 0x1F00},
    Entry{Key::kD, Kind::kLetter, 0x2064, 0x2044, 0x2004, 0x2000},
    Entry{Key::kF, Kind::kLetter, 0x2166, 0x2146, 0x2106, 0x2100},
    Entry{Key::kG, Kind::kLetter, 0x2267, 0x2247, 0x2207, 0x2200},
    Entry{Key::kH, Kind::kLetter, 0x2368, 0x2348, 0x2308, 0x2300},
    Entry{Key::kJ, Kind::kLetter, 0x246A, 0x244A, 0x240A, 0x2400},
    Entry{Key::kK, Kind::kLetter, 0x256B, 0x254B, 0x250B, 0x2500},
    Entry{Key::kL, Kind::kLetter, 0x266C, 0x264C, 0x260C, 0x2600},
    Entry{Key::kSemicolon, Kind::kPlain, 0x273B, 0x273A, kNone, kNone},
    Entry{Key::kApostrophe, Kind::kPlain, 0x2827, 0x2822, kNone, kNone},
    Entry{Key::kGrave, Kind::kPlain, 0x2960, 0x297E, kNone, kNone},
    Entry{Key::kBackslash, Kind::kPlain, 0x2B5C, 0x2B7C, 0x2B1C, kNone},
    // The key beside the left Shift on 102-key boards is the same key.
    Entry{Key::kNonUsBackslash, Kind::kPlain, 0x2B5C, 0x2B7C, 0x2B1C, kNone},
    Entry{Key::kZ, Kind::kLetter, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    Entry{Key::kX, Kind::kLetter, 0x2D78, 0x2D58, 0x2D18, 0x2D00},
    Entry{Key::kC, Kind::kLetter, 0x2E63, 0x2E43, 0x2E03, 0x2E00},
    Entry{Key::kV, Kind::kLetter, 0x2F76, 0x2F56, 0x2F16, 0x2F00},
    Entry{Key::kB, Kind::kLetter, 0x3062, 0x3042, 0x3002, 0x3000},
    Entry{Key::kN, Kind::kLetter, 0x316E, 0x314E, 0x310E, 0x3100},
    Entry{Key::kM, Kind::kLetter, 0x326D, 0x324D, 0x320D, 0x3200},
    Entry{Key::kComma, Kind::kPlain, 0x332C, 0x333C, kNone, kNone},
    Entry{Key::kPeriod, Kind::kPlain, 0x342E, 0x343E, kNone, kNone},
    Entry{Key::kSlash, Kind::kPlain, 0x352F, 0x353F, kNone, kNone},
    Entry{Key::kSpace, Kind::kPlain, 0x3920, 0x3920, 0x3920, 0x3920},

    // Function keys. F11 and F12 came with the 101-key board; they are given
    // as that board's BIOS gives them.
    Entry{Key::kF1, Kind::kPlain, 0x3B00, 0x5400, 0x5E00, 0x6800},
    Entry{Key::kF2, Kind::kPlain, 0x3C00, 0x5500, 0x5F00, 0x6900},
    Entry{Key::kF3, Kind::kPlain, 0x3D00, 0x5600, 0x6000, 0x6A00},
    Entry{Key::kF4, Kind::kPlain, 0x3E00, 0x5700, 0x6100, 0x6B00},
    Entry{Key::kF5, Kind::kPlain, 0x3F00, 0x5800, 0x6200, 0x6C00},
    Entry{Key::kF6, Kind::kPlain, 0x4000, 0x5900, 0x6300, 0x6D00},
    Entry{Key::kF7, Kind::kPlain, 0x4100, 0x5A00, 0x6400, 0x6E00},
    Entry{Key::kF8, Kind::kPlain, 0x4200, 0x5B00, 0x6500, 0x6F00},
    Entry{Key::kF9, Kind::kPlain, 0x4300, 0x5C00, 0x6600, 0x7000},
    Entry{Key::kF10, Kind::kPlain, 0x4400, 0x5D00, 0x6700, 0x7100},
    Entry{Key::kF11, Kind::kPlain, 0x8500, 0x8700, 0x8900, 0x8B00},
    Entry{Key::kF12, Kind::kPlain, 0x8600, 0x8800, 0x8A00, 0x8C00},

    // The grey movement keys: the standard read gives them as the keypad's
    // movement codes, whatever Shift and Num Lock say.
    Entry{Key::kInsert, Kind::kPlain, 0x5200, 0x5200, kNone, kNone},
    Entry{Key::kDelete, Kind::kPlain, 0x5300, 0x5300, kNone, kNone},
    Entry{Key::kHome, Kind::kPlain, 0x4700, 0x4700, 0x7700, kNone},
    Entry{Key::kEnd, Kind::kPlain, 0x4F00, 0x4F00, 0x7500, kNone},
    Entry{Key::kPageUp, Kind::kPlain, 0x4900, 0x4900, 0x8400, kNone},
    Entry{Key::kPageDown, Kind::kPlain, 0x5100, 0x5100, 0x7600, kNone},
    Entry{Key::kUp, Kind::kPlain, 0x4800, 0x4800, kNone, kNone},
    Entry{Key::kDown, Kind::kPlain, 0x5000, 0x5000, kNone, kNone},
    Entry{Key::kLeft, Kind::kPlain, 0x4B00, 0x4B00, 0x7300, kNone},
    Entry{Key::kRight, Kind::kPlain, 0x4D00, 0x4D00, 0x7400, kNone},

    // The keypad: movement, or digits with Num Lock (Shift turns it round).
    Entry{Key::kKeypad7, Kind::kKeypad, 0x4700, 0x4737, 0x7700, kNone},
    Entry{Key::kKeypad8, Kind::kKeypad, 0x4800, 0x4838, kNone, kNone},
    Entry{Key::kKeypad9, Kind::kKeypad, 0x4900, 0x4939, 0x8400, kNone},
    Entry{Key::kKeypad4, Kind::kKeypad, 0x4B00, 0x4B34, 0x7300, kNone},
    Entry{Key::kKeypad5, Kind::kKeypad, kNone, 0x4C35, kNone, kNone},
    Entry{Key::kKeypad6, Kind::kKeypad, 0x4D00, 0x4D36, 0x7400, kNone},
    Entry{Key::kKeypad1, Kind::kKeypad, 0x4F00, 0x4F31, 0x7500, kNone},
    Entry{Key::kKeypad2, Kind::kKeypad, 0x5000, 0x5032, kNone, kNone},
    Entry{Key::kKeypad3, Kind::kKeypad, 0x5100, 0x5133, 0x7600, kNone},
    Entry{Key::kKeypad0, Kind::kKeypad, 0x5200, 0x5230, kNone, kNone},
    Entry{Key::kKeypadPeriod, Kind::kKeypad, 0x5300, 0x532E, kNone, kNone},
    Entry{Key::kKeypadDivide, Kind::kPlain, 0x352F, 0x352F, kNone, kNone},
    Entry{Key::kKeypadMultiply, Kind::kPlain, 0x372A, 0x372A, kNone, kNone},
    Entry{Key::kKeypadMinus, Kind::kPlain, 0x4A2D, 0x4A2D, kNone, kNone},
    Entry{Key::kKeypadPlus, Kind::kPlain, 0x4E2B, 0x4E2B, kNone, kNone},
    Entry{Key::kKeypadEnter, Kind::kPlain, 0x1C0D, 0x1C0D, 0x1C0A, kNone},
};

const Entry* Find(Key key) {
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
int KeypadDigit(Key key) {
  if (key == Key::kKeypad0) return 0;
  const int usage = static_cast<int>(key);
  if (usage >= static_cast<int>(Key::kKeypad1) && usage <= static_cast<int>(Key::kKeypad9)) {
    return usage - static_cast<int>(Key::kKeypad1) + 1;
  }
  return -1;
}

}  // namespace

std::optional<pc::KeyStroke> BiosKey(Key key, const KeyModifiers& modifiers) {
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

std::optional<pc::KeyStroke> KeyTranslator::Press(Key key, const KeyModifiers& modifiers) {
  const int digit = KeypadDigit(key);
  if (modifiers.alt && digit >= 0) {
    composing_ = true;
    composed_ = (composed_ * 10 + digit) % 256;
    return std::nullopt;
  }
  if (key != Key::kLeftAlt && key != Key::kRightAlt) {
    composing_ = false;
    composed_ = 0;
  }
  return BiosKey(key, modifiers);
}

std::optional<pc::KeyStroke> KeyTranslator::Release(Key key) {
  if (key != Key::kLeftAlt && key != Key::kRightAlt) return std::nullopt;
  const bool had_number = composing_;
  const int value = composed_;
  composing_ = false;
  composed_ = 0;
  // A number that comes to 0 gives nothing, as with the BIOS.
  if (!had_number || value == 0) return std::nullopt;
  return pc::KeyStroke{static_cast<uint8_t>(value), 0};
}

}  // namespace host
