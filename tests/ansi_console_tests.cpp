// The console's escape-sequence interpreter, rule by rule.
#include <gtest/gtest.h>

#include "pc/console.h"
#include "pc/vga.h"

namespace {

struct Cursor {
  int column;  // 1-based, as the sequences count
  int row;
  bool operator==(const Cursor&) const = default;
};

struct Case {
  const char* what;
  Cursor start;
  std::string bytes;
  Cursor end;
  uint8_t rendition;  // after the bytes
};

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { vga_.SetMode(kVideoModeText); }
  void Place(Cursor cursor) {
    vga_.SetCursor(cursor.column - 1, cursor.row - 1);
  }
  Cursor Where() const { return {vga_.cursor_column() + 1, vga_.cursor_row() + 1}; }
  pc::Vga vga_;
  pc::Console console_;
};

TEST_F(ConsoleTest, CursorAndRenditionRules) {
  const Case cases[] = {
      {"glyph moves right", {5, 5}, "A", {6, 5}, 0x07},
      {"glyph in column 80 wraps at once", {80, 5}, "A", {1, 6}, 0x07},
      {"CR", {40, 5}, "\r", {1, 5}, 0x07},
      {"LF keeps the column", {40, 5}, "\n", {40, 6}, 0x07},
      {"LF on row 25 stays", {7, 25}, "\n", {7, 25}, 0x07},
      {"forward n", {10, 3}, "\x1b[5C", {15, 3}, 0x07},
      {"forward stops at 80", {70, 3}, "\x1b[78C", {80, 3}, 0x07},
      {"forward 0 or missing is 1", {10, 3}, "\x1b[0C\x1b[C", {12, 3}, 0x07},
      {"up", {10, 3}, "\x1b[A", {10, 2}, 0x07},
      {"up on row 1", {10, 1}, "\x1b[A", {10, 1}, 0x07},
      {"three ups", {10, 9}, "\x1b[A\x1b[A\x1b[A", {10, 6}, 0x07},
      {"position", {1, 1}, "\x1b[7;12H", {12, 7}, 0x07},
      {"position, column omitted", {30, 9}, "\x1b[23H", {1, 23}, 0x07},
      {"position 0 is 1", {30, 9}, "\x1b[0;0H", {1, 1}, 0x07},
      {"position clamped", {1, 1}, "\x1b[99;200H", {80, 25}, 0x07},
      {"save and restore", {4, 4}, "\x1b[s\x1b[10;10Hxy\x1b[u", {4, 4}, 0x07},
      {"restore without a save goes home", {4, 4}, "\x1b[u", {1, 1}, 0x07},
      {"do-nothing line", {1, 9},
       "\x1b[u\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s"
       "\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s",
       {1, 1}, 0x07},
      {"clear homes", {30, 9}, "\x1b[2J", {1, 1}, 0x07},
      {"reset", {1, 1}, "\x1b[1;31;44m\x1b[0m", {1, 1}, 0x07},
      {"bright red on blue, ANSI order", {1, 1}, "\x1b[1;31;44m", {1, 1}, 0x1C},
      {"yellow is brown", {1, 1}, "\x1b[33m", {1, 1}, 0x06},
      {"cyan on magenta", {1, 1}, "\x1b[36;45m", {1, 1}, 0x53},
      {"missing parameter is 0", {1, 1}, "\x1b[1;32m\x1b[m", {1, 1}, 0x07},
      {"left to right", {1, 1}, "\x1b[31;0;1;37;40m", {1, 1}, 0x0F},
      {"39 is ignored", {1, 1}, "\x1b[1;35m\x1b[39m", {1, 1}, 0x0D},
      {"unknown sequence draws nothing", {5, 5}, "\x1b[5z", {5, 5}, 0x07},
  };
  for (const Case& c : cases) {
    SetUp();
    console_ = pc::Console{};
    Place(c.start);
    console_.Write(vga_, c.bytes);
    EXPECT_EQ(Where(), c.end) << c.what;
    EXPECT_EQ(console_.rendition(), c.rendition) << c.what;
  }
}

TEST_F(ConsoleTest, GlyphsTakeTheRenditionAndScrollingFillsWithIt) {
  console_.Write(vga_, "\x1b[1;33;41mX");
  EXPECT_EQ(vga_.CellAt(0, 0).character, 'X');
  EXPECT_EQ(vga_.CellAt(0, 0).attribute, 0x4E);
  console_.Write(vga_, "\x1b[25;1H\x1b[0;42mZ\n");
  EXPECT_EQ(vga_.CellAt(0, 23).character, 'Z');    // scrolled up one row
  EXPECT_EQ(vga_.CellAt(40, 24).attribute, 0x27);  // new row in the rendition
  EXPECT_EQ(vga_.CellAt(0, 24).character, ' ');
}

TEST_F(ConsoleTest, ClearKeepsTheRenditionAndUsesIt) {
  console_.Write(vga_, "\x1b[0;44mabc\x1b[2J");
  EXPECT_EQ(vga_.CellAt(0, 0).character, ' ');
  EXPECT_EQ(vga_.CellAt(79, 24).attribute, 0x17);
  console_.Write(vga_, "q");
  EXPECT_EQ(vga_.CellAt(0, 0).attribute, 0x17);
}

TEST_F(ConsoleTest, GlyphsAboveAsciiAreDrawnAsTheyAre) {
  console_.Write(vga_, "\xdb\xb0\xb1\xb2\xdc\xdf\xfa");
  EXPECT_EQ(vga_.CellAt(0, 0).character, 0xDB);
  EXPECT_EQ(vga_.CellAt(6, 0).character, 0xFA);
}

}  // namespace
