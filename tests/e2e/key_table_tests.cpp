// The window's keys as the BIOS gave them: (character, scan code) pairs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/headless/key_names.h"
#include "host/sdl/key_table.h"

namespace {

using host::BiosKey;
using host::KeyModifiers;

// Designated initializers leave every modifier that is not named false.
constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kCaps{.caps_lock = true};
// For letters, Caps Lock and Shift cancel each other: Caps Shift a gives lowercase 0x61.
constexpr KeyModifiers kCapsShift{.shift = true, .caps_lock = true};
constexpr KeyModifiers kNum{.num_lock = true};
// On the keypad, Num Lock and Shift cancel each other, so keypad 8 moves the cursor again.
constexpr KeyModifiers kNumShift{.shift = true, .num_lock = true};

struct Case {
  const char* what;
  SDL_Scancode key;
  KeyModifiers modifiers;
  // For example, 0x1E61 splits into scan code 0x1E (high byte) and character 0x61 (low byte).
  int expected;  // scan code << 8 | character, -1: nothing
};

// Both the result and the expectation are printed as four hex digits, scan code first, or
// "nothing", so a mismatch shows both pairs.
std::string Show(const std::optional<pc::KeyStroke>& stroke) {
  if (!stroke) return "nothing";
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X", stroke->scan_code, stroke->character);
  return text;
}

TEST(KeyTable, GivesTheBiosPairs) {
  const Case cases[] = {
      {"a", SDL_SCANCODE_A, kPlain, 0x1E61},
      {"Shift a", SDL_SCANCODE_A, kShift, 0x1E41},
      {"Caps a", SDL_SCANCODE_A, kCaps, 0x1E41},
      {"Caps Shift a", SDL_SCANCODE_A, kCapsShift, 0x1E61},
      {"Ctrl c", SDL_SCANCODE_C, kCtrl, 0x2E03},
      {"Alt p", SDL_SCANCODE_P, kAlt, 0x1900},
      {"Caps 1 stays a digit", SDL_SCANCODE_1, kCaps, 0x0231},
      {"Shift 2", SDL_SCANCODE_2, kShift, 0x0340},
      {"Ctrl 2 is NUL", SDL_SCANCODE_2, kCtrl, 0x0300},
      {"Ctrl 6", SDL_SCANCODE_6, kCtrl, 0x071E},
      {"Ctrl 1 gives nothing", SDL_SCANCODE_1, kCtrl, -1},
      {"Alt 0", SDL_SCANCODE_0, kAlt, 0x8100},
      {"Enter", SDL_SCANCODE_RETURN, kPlain, 0x1C0D},
      {"Ctrl Enter", SDL_SCANCODE_RETURN, kCtrl, 0x1C0A},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, kPlain, 0x1C0D},
      {"Esc", SDL_SCANCODE_ESCAPE, kPlain, 0x011B},
      {"Backspace", SDL_SCANCODE_BACKSPACE, kPlain, 0x0E08},
      {"Ctrl Backspace", SDL_SCANCODE_BACKSPACE, kCtrl, 0x0E7F},
      {"Tab", SDL_SCANCODE_TAB, kPlain, 0x0F09},
      {"Shift Tab", SDL_SCANCODE_TAB, kShift, 0x0F00},
      {"Up", SDL_SCANCODE_UP, kPlain, 0x4800},
      {"Shift Up", SDL_SCANCODE_UP, kShift, 0x4800},
      {"Ctrl Up: extended read only", SDL_SCANCODE_UP, kCtrl, -1},
      {"Ctrl Left", SDL_SCANCODE_LEFT, kCtrl, 0x7300},
      {"Ctrl PgUp", SDL_SCANCODE_PAGEUP, kCtrl, 0x8400},
      {"Del", SDL_SCANCODE_DELETE, kNum, 0x5300},
      {"F1", SDL_SCANCODE_F1, kPlain, 0x3B00},
      {"Shift F1", SDL_SCANCODE_F1, kShift, 0x5400},
      {"Alt F10", SDL_SCANCODE_F10, kAlt, 0x7100},
      {"F12", SDL_SCANCODE_F12, kPlain, 0x8600},
      {"keypad 8, Num Lock", SDL_SCANCODE_KP_8, kNum, 0x4838},
      {"keypad 8", SDL_SCANCODE_KP_8, kPlain, 0x4800},
      {"keypad 8, Num Lock and Shift", SDL_SCANCODE_KP_8, kNumShift, 0x4800},
      {"keypad 8, Shift", SDL_SCANCODE_KP_8, kShift, 0x4838},
      {"keypad 5 moves nothing", SDL_SCANCODE_KP_5, kPlain, -1},
      {"keypad 5, Num Lock", SDL_SCANCODE_KP_5, kNum, 0x4C35},
      {"keypad point, Num Lock", SDL_SCANCODE_KP_PERIOD, kNum, 0x532E},
      {"keypad slash", SDL_SCANCODE_KP_DIVIDE, kPlain, 0x352F},
      {"keypad star", SDL_SCANCODE_KP_MULTIPLY, kPlain, 0x372A},
      {"keypad minus", SDL_SCANCODE_KP_MINUS, kNum, 0x4A2D},
      {"a lone Shift", SDL_SCANCODE_LSHIFT, kShift, -1},
      {"Alt Tab", SDL_SCANCODE_TAB, kAlt, -1},
  };
  for (const Case& c : cases) {
    const auto stroke = BiosKey(c.key, c.modifiers);
    // KeyStroke takes the character first, then the scan code, which is the reverse of the packed
    // int's printed order.
    const std::optional<pc::KeyStroke> expected =
        c.expected < 0 ? std::nullopt
                       : std::optional<pc::KeyStroke>(pc::KeyStroke{
                             static_cast<uint8_t>(c.expected & 0xFF),
                             static_cast<uint8_t>(c.expected >> 8)});
    EXPECT_EQ(Show(stroke), Show(expected)) << c.what;
  }
}

// Every printable character, typed with or without Shift, gives the pair
// that the headless host's scripts use for it.
TEST(KeyTable, AgreesWithTheScriptKeysForEveryPrintableCharacter) {
  // For each printable ASCII character the search goes through scancodes in ascending order,
  // trying each without and then with Shift, and stops after the first key that produced it.
  for (int character = 32; character <= 126; ++character) {
    std::optional<pc::KeyStroke> typed;
    for (int key = 0; key < SDL_NUM_SCANCODES && !typed; ++key) {
      for (const KeyModifiers& modifiers : {kPlain, kShift}) {
        const auto stroke = BiosKey(static_cast<SDL_Scancode>(key), modifiers);
        // The keypad's operators are a second way to type four characters;
        // the scripts use the main keys.
        if (key >= SDL_SCANCODE_KP_DIVIDE && key <= SDL_SCANCODE_KP_PERIOD) continue;
        if (stroke && stroke->character == character) typed = stroke;
      }
    }
    // The pair found must equal what the headless host's scripts send for the same character.
    EXPECT_EQ(Show(typed), Show(host::KeyForCharacter(static_cast<char>(character))))
        << "character " << character;
  }
  // Named keys are checked the same way, against the scripts' name table.
  for (const auto& [name, key] : {std::pair{"Esc", SDL_SCANCODE_ESCAPE},
                                  {"Enter", SDL_SCANCODE_RETURN},
                                  {"Down", SDL_SCANCODE_DOWN},
                                  {"PgDn", SDL_SCANCODE_PAGEDOWN},
                                  {"Ins", SDL_SCANCODE_INSERT},
                                  {"F11", SDL_SCANCODE_F11}}) {
    EXPECT_EQ(Show(BiosKey(key, kPlain)), Show(host::KeyByName(name))) << name;
  }
}

// KeyTranslator keeps state between calls. Keypad digits pressed while Alt is held build a decimal
// number, and Press returns nothing for them. Releasing Alt yields that number as the character
// with scan code 0.
TEST(KeyTable, AltAndKeypadDigitsTypeACharacterWhenAltIsLetGo) {
  host::KeyTranslator keys;
  EXPECT_FALSE(keys.Press(SDL_SCANCODE_LALT, kAlt));
  EXPECT_FALSE(keys.Press(SDL_SCANCODE_KP_1, kAlt));
  EXPECT_FALSE(keys.Press(SDL_SCANCODE_KP_3, kAlt));
  EXPECT_FALSE(keys.Press(SDL_SCANCODE_KP_0, kAlt));
  // Digits 1, 3, 0 make 130, which is 0x82, so the result prints as 0082.
  EXPECT_EQ(Show(keys.Release(SDL_SCANCODE_LALT)), "0082");  // 130: é
  // Modulo 256, and a number that comes to 0 gives nothing.
  for (SDL_Scancode digit : {SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_3}) {
    keys.Press(digit, kAlt);
  }
  // 5, 1, 3 make 513; 513 mod 256 is 1. Releasing the right Alt ends the number too.
  EXPECT_EQ(Show(keys.Release(SDL_SCANCODE_RALT)), "0001");
  keys.Press(SDL_SCANCODE_KP_2, kAlt);
  keys.Press(SDL_SCANCODE_KP_5, kAlt);
  keys.Press(SDL_SCANCODE_KP_6, kAlt);
  // 256 mod 256 is 0, and a zero result types nothing.
  EXPECT_EQ(Show(keys.Release(SDL_SCANCODE_LALT)), "nothing");
  // Alt alone, or Alt with another key, types nothing on release.
  EXPECT_EQ(Show(keys.Press(SDL_SCANCODE_X, kAlt)), "2D00");
  EXPECT_EQ(Show(keys.Release(SDL_SCANCODE_LALT)), "nothing");
}

}  // namespace
