/*
 * Turns script key names and printable characters into BIOS keystrokes of a US layout. Named keys
 * come from a fixed table; any other single character is found by its position in four keyboard
 * rows.
 */
#include "host/headless/key_names.h"

#include <array>
#include <string>

namespace host {
namespace {

struct NamedKey {
  std::string_view name;
  uint8_t character;
  uint8_t scan_code;
};

// Keys without a character, such as arrows, Home and the F keys, carry 0 as the character and only
// a scan code; F11 and F12 do not follow on from F10's codes.
constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {"Esc", 27, 0x01},  {"Enter", 13, 0x1C}, {"Space", 32, 0x39}, {"Backspace", 8, 0x0E},
    {"Tab", 9, 0x0F},   {"Up", 0, 0x48},     {"Down", 0, 0x50},   {"Left", 0, 0x4B},
    {"Right", 0, 0x4D}, {"Home", 0, 0x47},   {"End", 0, 0x4F},    {"PgUp", 0, 0x49},
    {"PgDn", 0, 0x51},  {"Ins", 0, 0x52},    {"Del", 0, 0x53},    {"F1", 0, 0x3B},
    {"F2", 0, 0x3C},    {"F3", 0, 0x3D},     {"F4", 0, 0x3E},     {"F5", 0, 0x3F},
    {"F6", 0, 0x40},    {"F7", 0, 0x41},     {"F8", 0, 0x42},     {"F9", 0, 0x43},
    {"F10", 0, 0x44},   {"F11", 0, 0x85},    {"F12", 0, 0x86},
}};

// Scan codes of the US layout, unshifted and shifted characters per key.
struct KeyRow {
  uint8_t first_scan_code;
  std::string_view plain;
  std::string_view shifted;
};

// A key's scan code is its row's first code plus its index: 'w' is index 1 in the row starting at
// 0x10, so it gets 0x11. Each row's plain and shifted strings have the same length.
constexpr std::array<KeyRow, 4> kRows = {{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
}};

}  // namespace

std::optional<pc::KeyStroke> KeyForCharacter(char character) {
  // Space is in none of the rows, so it is answered first.
  if (character == ' ') return pc::KeyStroke{32, 0x39};
  for (const KeyRow& row : kRows) {
    for (size_t i = 0; i < row.plain.size(); ++i) {
      if (row.plain[i] == character || row.shifted[i] == character) {
        // A shifted character shares its plain key's scan code: '!' gets 0x02, like '1'.
        return pc::KeyStroke{static_cast<uint8_t>(character),
                             static_cast<uint8_t>(row.first_scan_code + i)};
      }
    }
  }
  return std::nullopt;
}

std::optional<pc::KeyStroke> KeyByName(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return pc::KeyStroke{key.character, key.scan_code};
  }
  // Named keys are checked first; a lone character such as "q" falls through to the rows.
  if (name.size() == 1) return KeyForCharacter(name[0]);
  return std::nullopt;
}

}  // namespace host
