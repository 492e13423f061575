// The console's escape-sequence interpreter, rule by rule.
#include <gtest/gtest.h>

#include <string>

#include "pc/console.h"
#include "pc/vga.h"

namespace {

// A cursor place as the escape sequences count it, from 1 in both directions, so the expected
// values read like the sequences' own numbers.
struct Cursor {
  int column;  // 1-based, as the sequences count
  int row;
  bool operator==(const Cursor&) const = default;
};

// One rule: the cursor place before the bytes, the bytes, and the cursor and rendition expected
// after them.
struct Case {
  const char* what;
  Cursor start;
  std::string bytes;
  Cursor end;
  uint8_t rendition;  // after the bytes
};

// Gives each test a text-mode card and a console that starts with no saved cursor and the default
// rendition.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { vga_.SetMode(kVideoModeText); }
  // The card counts from 0, so Place and Where add or take away one to match Cursor.
  void Place(Cursor cursor) { vga_.SetCursor(cursor.column - 1, cursor.row - 1); }
  Cursor Where() const { return {vga_.cursor_column() + 1, vga_.cursor_row() + 1}; }
  pc::Vga vga_;
  pc::Console console_;
};

TEST_F(ConsoleTest, CursorAndRenditionRules) {
  // A rendition is the cell attribute: the foreground in bits 0..2 in VGA order (blue 1, green 2,
  // red 4), bright 0x08, the background shifted four left and blink 0x80. So 1;31;44 is 0x08 | 4 |
  // 0x10 = 0x1C. Parameters are kept in a byte, so 281 becomes 25 and 256 becomes 0, which then
  // counts as 1.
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
      {"column beyond the screen is 80", {1, 1}, "\x1b[25;200H", {80, 25}, 0x07},
      {"row beyond the screen ignores the position", {30, 9}, "\x1b[26;5H", {30, 9}, 0x07},
      {"numbers wrap at 256: 281 is row 25", {1, 1}, "\x1b[281;3H", {3, 25}, 0x07},
      {"numbers wrap at 256: 258 is 2", {10, 3}, "\x1b[258C", {12, 3}, 0x07},
      {"numbers wrap at 256: 256 is 0, so 1", {10, 3}, "\x1b[256C", {11, 3}, 0x07},
      {"numbers wrap at 256: 286 is 30, black", {1, 1}, "\x1b[286m", {1, 1}, 0x00},
      {"numbers wrap at 256: 257 is bright", {1, 1}, "\x1b[257;31m", {1, 1}, 0x0C},
      {"save and restore", {4, 4}, "\x1b[s\x1b[10;10Hxy\x1b[u", {4, 4}, 0x07},
      {"restore without a save goes home", {4, 4}, "\x1b[u", {1, 1}, 0x07},
      {"do-nothing line",
       {1, 9},
       "\x1b[u\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s"
       "\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s\x1b[s",
       {1, 1},
       0x07},
      {"clear homes", {30, 9}, "\x1b[2J", {1, 1}, 0x07},
      {"clear with 0 homes", {30, 9}, "\x1b[0J", {1, 1}, 0x07},
      {"clear with 1 homes", {30, 9}, "\x1b[1J", {1, 1}, 0x07},
      {"clear without a parameter homes", {30, 9}, "\x1b[J", {1, 1}, 0x07},
      {"line clear with 1 or 2 keeps the cursor", {30, 9}, "\x1b[1K\x1b[2K", {30, 9}, 0x07},
      {"reset", {1, 1}, "\x1b[1;31;44m\x1b[0m", {1, 1}, 0x07},
      {"bright red on blue, ANSI order", {1, 1}, "\x1b[1;31;44m", {1, 1}, 0x1C},
      {"yellow is brown", {1, 1}, "\x1b[33m", {1, 1}, 0x06},
      {"cyan on magenta", {1, 1}, "\x1b[36;45m", {1, 1}, 0x53},
      {"missing parameter is 0", {1, 1}, "\x1b[1;32m\x1b[m", {1, 1}, 0x07},
      {"left to right", {1, 1}, "\x1b[31;0;1;37;40m", {1, 1}, 0x0F},
      {"39 is ignored", {1, 1}, "\x1b[1;35m\x1b[39m", {1, 1}, 0x0D},
      {"4 is a blue foreground, bright kept", {1, 1}, "\x1b[1;31m\x1b[4m", {1, 1}, 0x09},
      {"7 is black on white once: a later colour overrides it", {1, 1}, "\x1b[7;41m", {1, 1}, 0x40},
      {"7 then 0: no lasting swap", {1, 1}, "\x1b[7m\x1b[0;31m", {1, 1}, 0x04},
      {"8 clears both colours, keeps bright and blink", {1, 1}, "\x1b[1;5;36;44;8m", {1, 1}, 0x88},
      {"every parameter is kept: 16 empty, 1, empty",
       {1, 1},
       "\x1b[;;;;;;;;;;;;;;;1;m",
       {1, 1},
       0x07},
      {"the 20th parameter counts",
       {1, 1},
       "\x1b[0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;32m",
       {1, 1},
       0x02},
      {"a quoted key assignment draws nothing", {5, 5}, "\x1b[0;68;\"dir\";13px", {6, 5}, 0x07},
      {"a quoted string reads ESC and ; as parameters",
       {5, 5},
       "\x1b['\x1b[;m'm\x1b[2C",
       {7, 5},
       0x07},
      {"unknown sequence draws nothing", {5, 5}, "\x1b[5z", {5, 5}, 0x07},
      {"ESC before a glyph drops only the ESC",
       {5, 5},
       "\x1b"
       "x",
       {6, 5},
       0x07},
      {"ESC before CR drops only the ESC", {5, 5}, "\x1b\r", {1, 5}, 0x07},
      {"ESC ESC [: the second ESC starts the sequence", {5, 5}, "\x1b\x1b[3C", {8, 5}, 0x07},
      {"? marker: the clear is dropped", {30, 9}, "\x1b[?2J", {30, 9}, 0x07},
      {"= marker: the position is dropped", {30, 9}, "\x1b[=6H", {30, 9}, 0x07},
      {"< marker: the rendition is dropped", {1, 1}, "\x1b[<1;31m", {1, 1}, 0x07},
      {"> marker between digits: nothing moves", {5, 5}, "\x1b[1>2C", {5, 5}, 0x07},
      {"after a dropped sequence the next acts", {5, 5}, "\x1b[?7h\x1b[2C", {7, 5}, 0x07},
  };
  // The fixture's setup is called again for each case and the console is replaced. Without that, a
  // saved cursor, the rendition or the screen of one case would carry into the next.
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
  // Bright 0x08, brown foreground 6 and a red background 0x40 give 0x4E.
  console_.Write(vga_, "\x1b[1;33;41mX");
  EXPECT_EQ(vga_.CellAt(0, 0).character, 'X');
  EXPECT_EQ(vga_.CellAt(0, 0).attribute, 0x4E);
  // The Z goes on the bottom row and LF there scrolls the screen up. The Z moves to row 24 (index
  // 23), and the new bottom row is filled with 0x27: a green background 0x20 on the default
  // foreground 7.
  console_.Write(vga_, "\x1b[25;1H\x1b[0;42mZ\n");
  EXPECT_EQ(vga_.CellAt(0, 23).character, 'Z');    // scrolled up one row
  EXPECT_EQ(vga_.CellAt(40, 24).attribute, 0x27);  // new row in the rendition
  EXPECT_EQ(vga_.CellAt(0, 24).character, ' ');
}

// 0;44 gives 0x17: the default foreground on a blue background. The clear must fill every cell
// with it and keep it for later writes.
TEST_F(ConsoleTest, ClearKeepsTheRenditionAndUsesIt) {
  console_.Write(vga_, "\x1b[0;44mabc\x1b[2J");
  EXPECT_EQ(vga_.CellAt(0, 0).character, ' ');
  EXPECT_EQ(vga_.CellAt(79, 24).attribute, 0x17);
  // The q lands at the top-left cell, which shows that the clear also homed the cursor.
  console_.Write(vga_, "q");
  EXPECT_EQ(vga_.CellAt(0, 0).attribute, 0x17);
}

// Whatever the J parameter, the whole screen is cleared. The cursor sits mid-screen, yet row 10
// above it and the last cell below it both end up blank.
TEST_F(ConsoleTest, EveryEraseParameterClearsAsTheDosDriverDid) {
  for (const char* clear : {"\x1b[J", "\x1b[0J", "\x1b[1J", "\x1b[2J"}) {
    SetUp();
    console_ = pc::Console{};
    console_.Write(vga_, std::string("\x1b[10;1Habc\x1b[25;80Hz\x1b[12;40H") + clear);
    EXPECT_EQ(vga_.CellAt(0, 9).character, ' ') << clear;
    EXPECT_EQ(vga_.CellAt(79, 24).character, ' ') << clear;
  }
  // Whatever the K parameter, the line is cleared only from the cursor to its end. With the cursor
  // in column 3, b in column 2 is kept and c is cleared.
  for (const char* erase : {"\x1b[K", "\x1b[0K", "\x1b[1K", "\x1b[2K"}) {
    SetUp();
    console_ = pc::Console{};
    console_.Write(vga_, std::string("abcdef\x1b[1;3H") + erase);
    EXPECT_EQ(vga_.CellAt(1, 0).character, 'b') << erase;  // before the cursor: kept
    EXPECT_EQ(vga_.CellAt(2, 0).character, ' ') << erase;  // from the cursor on: cleared
  }
}

// The ESC before x is dropped and x is drawn. The second ESC starts ESC[C, which skips one cell,
// and y follows. The two private sequences show nothing, so z lands right after y.
TEST_F(ConsoleTest, OnlyTheEscIsDroppedAndPrivateSequencesDrawNothing) {
  console_.Write(vga_,
                 "\x1b"
                 "x\x1b\x1b[Cy\x1b[?25h\x1b[=7lz");
  EXPECT_EQ(vga_.CellAt(0, 0).character, 'x');
  EXPECT_EQ(vga_.CellAt(1, 0).character, ' ');  // skipped by ESC[C
  EXPECT_EQ(vga_.CellAt(2, 0).character, 'y');
  EXPECT_EQ(vga_.CellAt(3, 0).character, 'z');  // nothing of the private sequences shows
}

// Bytes above 0x7F are stored as character codes unchanged, not treated as controls or cut to
// seven bits.
TEST_F(ConsoleTest, GlyphsAboveAsciiAreDrawnAsTheyAre) {
  console_.Write(vga_, "\xdb\xb0\xb1\xb2\xdc\xdf\xfa");
  EXPECT_EQ(vga_.CellAt(0, 0).character, 0xDB);
  EXPECT_EQ(vga_.CellAt(6, 0).character, 0xFA);
}

}  // namespace
