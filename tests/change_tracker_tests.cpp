// Which screen rows the window must take again.
#include <gtest/gtest.h>

#include <vector>

#include "host/change_tracker.h"

namespace {

struct Rows {
  bool everything;
  int first;
  int end;
  bool operator==(const Rows&) const = default;
};

Rows Of(const host::ScreenChanges& changes) {
  if (changes.none()) return {false, 0, 0};
  return {changes.everything, changes.everything ? 0 : changes.first,
          changes.everything ? 0 : changes.end};
}

constexpr Rows kNothing{false, 0, 0};
constexpr Rows kEverything{true, 0, 0};

TEST(ChangeTracker, GraphicsModeRows) {
  pc::Vga vga;
  vga.SetMode(kVideoModeGraphics);
  pc::MouseDriver mouse;
  host::ChangeTracker tracker;
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), kEverything);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 500)), kNothing);  // blinking is text mode's

  vga.WriteVideoByte(50 * 320 + 7, 9);
  vga.WriteVideoByte(52 * 320 + 300, 9);
  vga.WriteVideoByte(64000, 9);  // past the screen
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), (Rows{false, 50, 53}));

  const uint8_t grey[3] = {40, 40, 40};
  vga.LoadDac(0, 1, grey);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), kEverything);

  // The mouse moving under a hidden pointer changes nothing; once shown, it
  // does.
  mouse.Move(100, 100, 0);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), kNothing);
  pc::MouseRegisters show{1, 0, 0, 0};
  mouse.Call(show);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), kEverything);
  mouse.Move(100, 100, 1);  // a button, same place
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), kNothing);
}

TEST(ChangeTracker, TextModeRowsCursorAndBlink) {
  pc::Vga vga;
  vga.SetMode(kVideoModeText);
  pc::MouseDriver mouse;
  host::ChangeTracker tracker;
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), kEverything);

  vga.PutCell(10, 4, 'x', 0x07);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 0)), (Rows{false, 4, 5}));

  // 120 ms: the cursor (row 0) has blinked once, blinking text not yet.
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 120)), (Rows{false, 0, 1}));
  vga.SetCursor(vga.cursor_column(), 7);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 120)), (Rows{false, 0, 8}));

  // 240 ms: the cursor and the rows with blinking cells.
  vga.PutCell(0, 12, 'b', 0x8F);
  tracker.Look(vga, mouse, 120);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 240)), (Rows{false, 7, 13}));

  vga.SetMode(kVideoModeGraphics);
  EXPECT_EQ(Of(tracker.Look(vga, mouse, 240)), kEverything);
}

// Each tracker sees every write since its own last look, however many look
// at the same card, and a row written with what it held is no change.
TEST(ChangeTracker, EachTrackerSeesTheWritesSinceItsLastLook) {
  pc::Vga vga;
  vga.SetMode(kVideoModeGraphics);
  pc::MouseDriver mouse;
  host::ChangeTracker window;
  host::ChangeTracker page;
  window.Look(vga, mouse, 0);
  page.Look(vga, mouse, 0);

  vga.WriteVideoByte(10 * 320, 1);
  EXPECT_EQ(Of(window.Look(vga, mouse, 0)), (Rows{false, 10, 11}));
  vga.WriteVideoByte(20 * 320, 1);
  EXPECT_EQ(Of(page.Look(vga, mouse, 0)), (Rows{false, 10, 21}));
  EXPECT_EQ(Of(window.Look(vga, mouse, 0)), (Rows{false, 20, 21}));

  vga.WriteVideoByte(30 * 320, 0);  // it held 0 already
  EXPECT_EQ(Of(window.Look(vga, mouse, 0)), kNothing);

  const std::vector<uint8_t> block(700, 3);  // two rows and a part
  vga.WriteVideoBlock(block.data(), block.size());
  EXPECT_EQ(Of(window.Look(vga, mouse, 0)), (Rows{false, 0, 3}));
}

// A blinking or moving cursor is its cell alone; anything written to a row
// is the whole row.
TEST(ChangeTracker, CursorChangesAreItsCells) {
  pc::Vga vga;
  vga.SetMode(kVideoModeText);
  vga.SetCursor(5, 3);
  pc::MouseDriver mouse;
  host::ChangeTracker tracker;
  tracker.Look(vga, mouse, 0);
  struct Columns {
    int first;
    int end;
    bool operator==(const Columns&) const = default;
  };
  auto columns = [](const host::ScreenChanges& changes) {
    return Columns{changes.first_column, changes.end_column};
  };
  host::ScreenChanges changes = tracker.Look(vga, mouse, 120);
  EXPECT_EQ(Of(changes), (Rows{false, 3, 4}));
  EXPECT_EQ(columns(changes), (Columns{5, 6}));
  vga.SetCursor(9, 3);
  EXPECT_EQ(columns(tracker.Look(vga, mouse, 120)), (Columns{5, 10}));
  vga.PutCell(60, 3, 'z', 0x07);
  EXPECT_EQ(columns(tracker.Look(vga, mouse, 120)), (Columns{0, 80}));
}

}  // namespace
