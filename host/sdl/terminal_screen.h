// The text screen a program leaves behind, for the terminal that started it:
// when the issue ends in text mode (the credits, an error report), the
// terminal goes on below what the DOS console showed, as DOS did.
#pragma once

#include <string>

#include "pc/vga.h"

namespace host {

// The 80 x 25 cells as UTF-8 lines, each ending in "\n", trailing blank rows
// left out. With `colour`, ANSI escapes give the cells' colours and blinking:
// light grey on black is the terminal's own colours, white on black its own
// foreground in bold, and the rest as the VGA showed them; without, trailing
// blanks of each row are left out too.
std::string TerminalText(const pc::Vga& vga, bool colour);

}  // namespace host
