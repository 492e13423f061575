// The text services: the colour rule, the cursor, the clear, and the screen
// text writer's output rule in both video modes.
#include <gtest/gtest.h>

#include "pc/platform.h"
#include "pc/scanout.h"
#include "screen/text.h"
#include "test_machine.h"

namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_.Attach();
    TextAttribute = 0x07;
  }
  pc::Vga& vga() { return machine_.machine().vga; }
  std::pair<int, int> Cursor() { return {vga().cursor_column() + 1, vga().cursor_row() + 1}; }
  TestMachine machine_;
};

TEST_F(TextTest, ColourRuleKeepsBackgroundAndMapsHighColoursTo128Up) {
  const struct {
    uint8_t start;
    uint8_t colour;
    uint8_t expected;
  } cases[] = {
      {0x07, 25, 0x89}, {0x07, 16, 0x80}, {0x07, 255, 0x8F}, {0x07, 15, 0x0F},
      {0x07, 0, 0x00},  {0x8F, 7, 0x07},  {0x17, 31, 0x9F},  {0x17, 14, 0x1E},
  };
  for (const auto& c : cases) {
    TextAttribute = c.start;
    SetTextColor(c.colour);
    EXPECT_EQ(TextAttribute, c.expected) << "start " << int(c.start) << " colour " << int(c.colour);
  }
}

TEST_F(TextTest, SetCursorIgnoresPositionsOutsideTheWindow) {
  SetCursor(5, 6);
  for (auto [column, row] : {std::pair{81, 1}, {1, 26}, {0, 3}, {3, 0}}) {
    SetCursor(column, row);
    EXPECT_EQ(Cursor(), std::pair(5, 6));
  }
  SetVideoMode(kVideoModeGraphics);
  SetCursor(41, 1);  // off the 320-pixel screen, still in the window
  EXPECT_EQ(Cursor(), std::pair(41, 1));
}

TEST_F(TextTest, ClearScreenInGraphicsModeFillsWithTheAttribute) {
  SetVideoMode(kVideoModeGraphics);
  PlotPixel(1234, 77);
  SetCursor(10, 10);
  SetTextColor(0);
  ClearScreen();
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(vga().video_memory()[i], 0) << i;
  EXPECT_EQ(Cursor(), std::pair(1, 1));
  SetTextColor(25);
  ClearScreen();
  EXPECT_EQ(vga().video_memory()[0], 0x89);
  EXPECT_EQ(vga().video_memory()[63999], 0x89);
}

TEST_F(TextTest, GlyphCellsAreOpaqueInGraphicsMode) {
  SetVideoMode(kVideoModeGraphics);
  for (int i = 0; i < 64000; ++i) PlotPixel(i, 200);
  SetTextColor(25);
  WriteText("A");
  int set = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint8_t pixel = vga().video_memory()[y * 320 + x];
      ASSERT_TRUE(pixel == 0x89 || pixel == 0) << x << "," << y;
      set += pixel == 0x89;
    }
  }
  EXPECT_GT(set, 10);
  EXPECT_EQ(vga().video_memory()[8], 200);  // the next cell is untouched
}

TEST_F(TextTest, FortyCharacterLineTakesOneRowInGraphicsMode) {
  SetVideoMode(kVideoModeGraphics);
  WriteLine(std::string(40, 'x'));
  EXPECT_EQ(Cursor(), std::pair(1, 2));
  // Columns 41..80 are in the window but off the screen: nothing is drawn.
  SetVideoMode(kVideoModeGraphics);
  SetCursor(40, 1);
  SetTextColor(15);
  WriteText("ab");
  EXPECT_EQ(Cursor(), std::pair(42, 1));
  for (int y = 0; y < 16; ++y) EXPECT_EQ(vga().video_memory()[y * 320 + 0], 0);
}

TEST_F(TextTest, WrapPastColumn80AndScrollOnRow25) {
  SetVideoMode(kVideoModeText);
  SetCursor(79, 25);
  SetTextColor(14);
  WriteText("xyz");
  // x and y fill the last two columns; z wraps to a new bottom row.
  EXPECT_EQ(vga().CellAt(78, 23).character, 'x');
  EXPECT_EQ(vga().CellAt(79, 23).character, 'y');
  EXPECT_EQ(vga().CellAt(0, 24).character, 'z');
  EXPECT_EQ(vga().CellAt(5, 24).attribute, 0x0E);  // new row takes the attribute
  EXPECT_EQ(Cursor(), std::pair(2, 25));
}

TEST_F(TextTest, ControlCharacters) {
  SetVideoMode(kVideoModeText);
  WriteText("ab\bc");
  EXPECT_EQ(machine_.TextRow(0), "ac");
  WriteText("\b\b\b\b");  // not past column 1
  EXPECT_EQ(Cursor(), std::pair(1, 1));
  WriteText("\a");
  EXPECT_EQ(Cursor(), std::pair(1, 1));
  EXPECT_EQ(machine_.Events("bell").size(), 1u);
  SetCursor(7, 3);
  WriteText("\n");
  EXPECT_EQ(Cursor(), std::pair(7, 4));  // line feed keeps the column
  WriteText("\r");
  EXPECT_EQ(Cursor(), std::pair(1, 4));
}

TEST_F(TextTest, LineFeedOnRow25ScrollsGraphicsByEightPixelRows) {
  SetVideoMode(kVideoModeGraphics);
  PlotPixel(8 * 320 + 5, 42);  // text row 2
  SetCursor(1, 25);
  SetTextColor(9);
  WriteLine("");
  EXPECT_EQ(vga().video_memory()[5], 42);
  EXPECT_EQ(vga().video_memory()[199 * 320], 9);
  EXPECT_EQ(vga().video_memory()[192 * 320 + 319], 9);
  EXPECT_EQ(Cursor(), std::pair(1, 25));
}

TEST_F(TextTest, PlotPixelPast63999IsNotShown) {
  SetVideoMode(kVideoModeGraphics);
  const uint64_t before = vga().generation();
  PlotPixel(64000, 5);
  PlotPixel(65535, 5);
  EXPECT_EQ(vga().generation(), before);
  pc::Frame frame;
  pc::ScanOut(vga(), machine_.machine().mouse, 0, frame);
  EXPECT_EQ(frame.pixels.size(), 64000u);
}

TEST_F(TextTest, ModeSetClearsLoadsStandardColoursAndHomesTheCursor) {
  SetVideoMode(kVideoModeGraphics);
  SetCursor(3, 3);
  const uint8_t black[3] = {0, 0, 0};
  LoadDacBlock(7, 1, black);
  SetVideoMode(kVideoModeText);
  EXPECT_EQ(Cursor(), std::pair(1, 1));
  // Text colour 7 is DAC entry 7, light grey; colour 6 is entry 20, brown.
  EXPECT_EQ(vga().dac()[7 * 3], 42);
  EXPECT_EQ(vga().dac()[20 * 3 + 1], 21);
  // White text (colour 15) sits in entry 63, inside the fading range.
  EXPECT_EQ(pc::kTextColourToDac[15], 63);
}

}  // namespace
