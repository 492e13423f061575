// ANSI-art screens, written to standard output where the console's escape-
// sequence interpreter turns them into the picture.
#pragma once

#include <span>
#include <string_view>

// A screen: its lines, each sent with CR LF after it.
using AnsiScreen = std::span<const std::string_view>;

// The three screens, in the order the gallery shows them (compiled
// from content/ansi/).
extern const AnsiScreen AnsiScreen1;
extern const AnsiScreen AnsiScreen2;
extern const AnsiScreen AnsiScreen3;

// Each line and its CR LF to standard output; a failed write ends the
// program with a run-time error.
void ShowAnsiScreen(AnsiScreen screen);
