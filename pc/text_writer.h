// The screen text writer: teletype output into the 80 x 25 text window,
// the same in both video modes.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/vga.h"

namespace pc {

// Writes each byte at the cursor with `attribute`:
//   7 bell (rings, cursor stays), 8 backspace (one column left, not past
//   column 1), 13 carriage return, 10 line feed (down a row; on the last row
//   the window scrolls up and the new row takes the attribute); any other
//   byte is drawn and the cursor moves right, past column 80 to column 1 of
//   the next row by the line-feed rule. Returns how many bells rang.
int WriteTeletype(Vga& vga, std::string_view bytes, uint8_t attribute);

// The line-feed rule on its own.
void LineFeed(Vga& vga, uint8_t fill_attribute);

}  // namespace pc
