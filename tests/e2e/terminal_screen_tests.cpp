// The text screen the program leaves for the terminal.
#include <gtest/gtest.h>

#include <string>

#include "host/sdl/terminal_screen.h"

namespace {

void Put(pc::Vga& vga, int column, int row, const std::string& text, uint8_t attribute) {
  for (const char c : text) {
    vga.PutCell(column++, row, static_cast<uint8_t>(c), attribute);
  }
}

TEST(TerminalScreen, PlainTextKeepsLeadingRowsAndDropsTrailingBlanks) {
  pc::Vga vga;
  vga.SetMode(kVideoModeText);
  Put(vga, 0, 1, "Hello", 0x07);
  Put(vga, 4, 3, "\xC9\xCD\xBB \x01", 0x1E);  // line graphics and a face
  EXPECT_EQ(host::TerminalText(vga, false), "\nHello\n\n    ╔═╗ ☺\n");
}

TEST(TerminalScreen, ColoursFollowTheAttributes) {
  pc::Vga vga;
  vga.SetMode(kVideoModeText);
  Put(vga, 0, 0, "ab", 0x07);
  Put(vga, 2, 0, "c", 0x1E);     // yellow on blue
  Put(vga, 3, 0, "d", 0x8C);     // blinking light red
  Put(vga, 4, 0, "  ", 0x40);    // red blanks still show
  Put(vga, 6, 0, "   ", 0x07);   // grey blanks do not
  EXPECT_EQ(host::TerminalText(vga, true),
            "ab\x1b[0;93;44mc\x1b[0;91;5md\x1b[0;30;41m  \x1b[0m\n");
}

TEST(TerminalScreen, AnEmptyScreenPrintsNothing) {
  pc::Vga vga;
  vga.SetMode(kVideoModeText);
  EXPECT_EQ(host::TerminalText(vga, true), "");
}

}  // namespace
