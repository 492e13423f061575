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
  Put(vga, 2, 0, "c", 0x1E);    // yellow on blue
  Put(vga, 3, 0, "d", 0x8C);    // blinking light red
  Put(vga, 4, 0, "  ", 0x40);   // red blanks still show
  Put(vga, 6, 0, "   ", 0x07);  // grey blanks do not
  EXPECT_EQ(host::TerminalText(vga, true), "ab\x1b[0;93;44mc\x1b[0;91;5md\x1b[0;30;41m  \x1b[0m\n");
}

// Light grey and white on black are the terminal's own foreground (white in
// bold), so that the credits read on a light terminal as on a dark one; on
// another background, and every other colour, as the VGA showed them.
TEST(TerminalScreen, GreyAndWhiteOnBlackAreTheTerminalsOwnForeground) {
  struct Case {
    uint8_t attribute;
    const char* printed;
  };
  const Case cases[] = {
      {0x07, "x\n"},
      {0x0F, "\x1b[0;1mx\x1b[0m\n"},
      {0x8F, "\x1b[0;1;5mx\x1b[0m\n"},
      {0x17, "\x1b[0;37;44mx\x1b[0m\n"},
      {0x1F, "\x1b[0;97;44mx\x1b[0m\n"},
      {0x08, "\x1b[0;90mx\x1b[0m\n"},
      {0x0E, "\x1b[0;93mx\x1b[0m\n"},
      {0x70, "\x1b[0;30;47mx\x1b[0m\n"},
  };
  for (const Case& c : cases) {
    pc::Vga vga;
    vga.SetMode(kVideoModeText);
    Put(vga, 0, 0, "x", c.attribute);
    EXPECT_EQ(host::TerminalText(vga, true), c.printed) << std::hex << int{c.attribute};
    EXPECT_EQ(host::TerminalText(vga, false), "x\n");
  }
}

TEST(TerminalScreen, AnEmptyScreenPrintsNothing) {
  pc::Vga vga;
  vga.SetMode(kVideoModeText);
  EXPECT_EQ(host::TerminalText(vga, true), "");
}

}  // namespace
