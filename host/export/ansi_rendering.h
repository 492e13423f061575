// Any ANSI file through the console's interpreter, into an unbounded canvas:
// the rows that left the screen, then the screen the console left. A row
// leaves by scrolling off the top; a clear (ESC[2J) sends the screen's rows
// down to its last one with anything on it into the canvas as well, as a
// terminal keeps a cleared screen in its scrollback: what a reader saw
// before the clear stays in the picture.
#pragma once

#include <string_view>
#include <vector>

#include "host/export/screen_capture.h"

namespace host {

struct AnsiRendering {
  ScreenCapture screen;             // the last 80 x 25 screen, scrolled rows included
  bool cut_at_end_of_file = false;  // a SUB (1Ah) ended the text early
};

// Writes `bytes` to a fresh text-mode console, as `type FILE` at the DOS
// prompt did: up to the first SUB (Ctrl-Z, the end-of-file mark behind
// which ANSI files keep their SAUCE record), which DOS did not show.
AnsiRendering RenderAnsi(std::string_view bytes);

}  // namespace host
