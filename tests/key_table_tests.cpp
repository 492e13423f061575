// The keys of a real keyboard (window or page) as the BIOS gave them: (character, scan code) pairs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/headless/key_names.h"
#include "host/key_table.h"

namespace {

using host::BiosKey;
using host::Key;
using host::KeyModifiers;

// Modifier sets for the cases; the designated initializers leave every flag that is not named
// false.
constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kCaps{.caps_lock = true};
constexpr KeyModifiers kCapsShift{.shift = true, .caps_lock = true};
constexpr KeyModifiers kNum{.num_lock = true};
constexpr KeyModifiers kNumShift{.shift = true, .num_lock = true};

struct Case {
  const char* what;
  Key key;
  KeyModifiers modifiers;
  // For example 0x1E61 is scan code 0x1E with character 0x61; -1 means BiosKey gives no stroke.
  int expected;  // scan code << 8 | character, -1: nothing
};

// Prints the scan code then the character as four hex digits, the same layout as Case::expected,
// so a failing comparison shows the pair readably.
std::string Show(const std::optional<pc::KeyStroke>& stroke) {
  if (!stroke) return "nothing";
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X", stroke->scan_code, stroke->character);
  return text;
}

TEST(KeyTable, GivesTheBiosPairs) {
  // Caps Lock only changes letters and reverses Shift on them; on the keypad Shift likewise
  // reverses Num Lock, so keypad 8 gives the digit 0x38 with exactly one of the two and only the
  // Up scan code otherwise. Combinations with no BIOS pair, such as Ctrl 1, Ctrl Up, Alt Tab or a
  // lone Shift, give none.
  const Case cases[] = {
      {"a", Key::kA, kPlain, 0x1E61},
      {"Shift a", Key::kA, kShift, 0x1E41},
      {"Caps a", Key::kA, kCaps, 0x1E41},
      {"Caps Shift a", Key::kA, kCapsShift, 0x1E61},
      {"Ctrl c", Key::kC, kCtrl, 0x2E03},
      {"Alt p", Key::kP, kAlt, 0x1900},
      {"Caps 1 stays a digit", Key::kDigit1, kCaps, 0x0231},
      {"Shift 2", Key::kDigit2, kShift, 0x0340},
      {"Ctrl 2 is NUL", Key::kDigit2, kCtrl, 0x0300},
      {"Ctrl 6", Key::kDigit6, kCtrl, 0x071E},
      {"Ctrl 1 gives nothing", Key::kDigit1, kCtrl, -1},
      {"Alt 0", Key::kDigit0, kAlt, 0x8100},
      {"Enter", Key::kEnter, kPlain, 0x1C0D},
      {"Ctrl Enter", Key::kEnter, kCtrl, 0x1C0A},
      {"keypad Enter", Key::kKeypadEnter, kPlain, 0x1C0D},
      {"Esc", Key::kEscape, kPlain, 0x011B},
      {"Backspace", Key::kBackspace, kPlain, 0x0E08},
      {"Ctrl Backspace", Key::kBackspace, kCtrl, 0x0E7F},
      {"Tab", Key::kTab, kPlain, 0x0F09},
      {"Shift Tab", Key::kTab, kShift, 0x0F00},
      {"Up", Key::kUp, kPlain, 0x4800},
      {"Shift Up", Key::kUp, kShift, 0x4800},
      {"Ctrl Up: extended read only", Key::kUp, kCtrl, -1},
      {"Ctrl Left", Key::kLeft, kCtrl, 0x7300},
      {"Ctrl PgUp", Key::kPageUp, kCtrl, 0x8400},
      {"Del", Key::kDelete, kNum, 0x5300},
      {"F1", Key::kF1, kPlain, 0x3B00},
      {"Shift F1", Key::kF1, kShift, 0x5400},
      {"Alt F10", Key::kF10, kAlt, 0x7100},
      {"F12", Key::kF12, kPlain, 0x8600},
      {"keypad 8, Num Lock", Key::kKeypad8, kNum, 0x4838},
      {"keypad 8", Key::kKeypad8, kPlain, 0x4800},
      {"keypad 8, Num Lock and Shift", Key::kKeypad8, kNumShift, 0x4800},
      {"keypad 8, Shift", Key::kKeypad8, kShift, 0x4838},
      {"keypad 5 moves nothing", Key::kKeypad5, kPlain, -1},
      {"keypad 5, Num Lock", Key::kKeypad5, kNum, 0x4C35},
      {"keypad point, Num Lock", Key::kKeypadPeriod, kNum, 0x532E},
      {"keypad slash", Key::kKeypadDivide, kPlain, 0x352F},
      {"keypad star", Key::kKeypadMultiply, kPlain, 0x372A},
      {"keypad minus", Key::kKeypadMinus, kNum, 0x4A2D},
      {"a lone Shift", Key::kLeftShift, kShift, -1},
      {"Alt Tab", Key::kTab, kAlt, -1},
  };
  for (const Case& c : cases) {
    const auto stroke = BiosKey(c.key, c.modifiers);
    // Builds the expected stroke from the low byte (character) and high byte (scan code) of the
    // number, or none for -1.
    const std::optional<pc::KeyStroke> expected =
        c.expected < 0
            ? std::nullopt
            : std::optional<pc::KeyStroke>(pc::KeyStroke{static_cast<uint8_t>(c.expected & 0xFF),
                                                         static_cast<uint8_t>(c.expected >> 8)});
    EXPECT_EQ(Show(stroke), Show(expected)) << c.what;
  }
}

// Every printable character, typed with or without Shift, gives the pair
// that the headless host's scripts use for it.
TEST(KeyTable, AgreesWithTheScriptKeysForEveryPrintableCharacter) {
  // For each printable ASCII character, the first key code from 0 to 255 that types it plain or
  // shifted gives the stroke to compare; the outer loop stops as soon as one is found.
  for (int character = 32; character <= 126; ++character) {
    std::optional<pc::KeyStroke> typed;
    for (int key = 0; key < 256 && !typed; ++key) {
      for (const KeyModifiers& modifiers : {kPlain, kShift}) {
        const auto stroke = BiosKey(static_cast<host::Key>(key), modifiers);
        // The keypad's operators are a second way to type four characters;
        // the scripts use the main keys.
        if (key >= static_cast<int>(Key::kKeypadDivide) &&
            key <= static_cast<int>(Key::kKeypadPeriod))
          continue;
        if (stroke && stroke->character == character) typed = stroke;
      }
    }
    // A character that no key types compares equal only if KeyForCharacter also gives none for it.
    EXPECT_EQ(Show(typed), Show(host::KeyForCharacter(static_cast<char>(character))))
        << "character " << character;
  }
  // Each named script key must match the plain BIOS pair of the same key.
  for (const auto& [name, key] : {std::pair{"Esc", Key::kEscape},
                                  {"Enter", Key::kEnter},
                                  {"Down", Key::kDown},
                                  {"PgDn", Key::kPageDown},
                                  {"Ins", Key::kInsert},
                                  {"F11", Key::kF11}}) {
    EXPECT_EQ(Show(BiosKey(key, kPlain)), Show(host::KeyByName(name))) << name;
  }
}

TEST(KeyTable, AltAndKeypadDigitsTypeACharacterWhenAltIsLetGo) {
  host::KeyTranslator keys;
  // While Alt is held, keypad digit presses build a decimal number and return no stroke.
  EXPECT_FALSE(keys.Press(Key::kLeftAlt, kAlt));
  EXPECT_FALSE(keys.Press(Key::kKeypad1, kAlt));
  EXPECT_FALSE(keys.Press(Key::kKeypad3, kAlt));
  EXPECT_FALSE(keys.Press(Key::kKeypad0, kAlt));
  EXPECT_EQ(Show(keys.Release(Key::kLeftAlt)), "0082");  // 130: é
  // Modulo 256, and a number that comes to 0 gives nothing.
  for (Key digit : {Key::kKeypad5, Key::kKeypad1, Key::kKeypad3}) {
    // Digits 5, 1, 3 make 513, and 513 mod 256 = 1, so the release gives character 1 with scan
    // code 0; the right Alt ends the number as the left one does.
    keys.Press(digit, kAlt);
  }
  EXPECT_EQ(Show(keys.Release(Key::kRightAlt)), "0001");
  // Digits 2, 5, 6 make 256, which is 0 mod 256, so nothing is typed.
  keys.Press(Key::kKeypad2, kAlt);
  keys.Press(Key::kKeypad5, kAlt);
  keys.Press(Key::kKeypad6, kAlt);
  EXPECT_EQ(Show(keys.Release(Key::kLeftAlt)), "nothing");
  // Alt alone, or Alt with another key, types nothing on release.
  EXPECT_EQ(Show(keys.Press(Key::kX, kAlt)), "2D00");
  EXPECT_EQ(Show(keys.Release(Key::kLeftAlt)), "nothing");
}

}  // namespace
