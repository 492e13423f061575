// Keys as a US keyboard gave them to the BIOS on DOS: (character, scan code).
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace host {

// A named key (Esc, Enter, Space, Up, Down, Left, Right, Backspace, Tab,
// Home, End, PgUp, PgDn, Ins, Del, F1..F12) or a single printable character.
std::optional<pc::KeyStroke> KeyByName(std::string_view name);

// A printable character (32..126) with its scan code.
std::optional<pc::KeyStroke> KeyForCharacter(char character);

}  // namespace host
