#include "gallery/ansi_screen.h"

#include "pc/platform.h"

namespace {
constexpr int kDiskWriteError = 101;
}

void ShowAnsiScreen(AnsiScreen screen) {
  for (const std::string_view line : screen) {
    // The bytes go to the console, not through the screen text writer, so
    // that its interpreter sees every escape sequence.
    if (!WriteStandardOutput(line) || !WriteStandardOutput("\r\n")) RunTimeError(kDiskWriteError);
  }
}
