// The mouse driver's functions as the menu calls them.
#include <gtest/gtest.h>

#include "screen/mouse.h"
#include "test_machine.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override { machine_.Attach(); }
  pc::MouseDriver& driver() { return machine_.machine().mouse; }
  TestMachine machine_;
};

TEST_F(MouseTest, ResetHidesCentresAndReportsTheDriver) {
  driver().Move(10, 20, 1);
  MouseWords words{kMouseShow, 0, 7, 8};
  MouseCall(words);
  EXPECT_TRUE(driver().PointerShown());
  words.function = kMouseReset;
  MouseCall(words);
  EXPECT_EQ(words.function, 0xFFFF);
  EXPECT_EQ(words.buttons, 2);
  EXPECT_EQ(words.x, 7);  // reset and show leave x and y alone
  EXPECT_EQ(words.y, 8);
  EXPECT_FALSE(driver().PointerShown());
  EXPECT_EQ(driver().x(), 320);
  EXPECT_EQ(driver().y(), 100);
}

TEST_F(MouseTest, StatusReadKeepsFunctionThreeAndReportsPositionAndButtons) {
  driver().Move(639, 199, 3);
  MouseWords words{kMouseStatus, 0, 0, 0};
  MouseCall(words);
  EXPECT_EQ(words.function, 3);
  EXPECT_EQ(words.buttons, 3);
  EXPECT_EQ(words.x, 639);  // driver units: the right edge is 638 or 639, never 319
  EXPECT_EQ(words.y, 199);
  driver().Move(5000, -4, 4);
  MouseCall(words);  // read twice without setting the function again
  EXPECT_EQ(words.x, 639);
  EXPECT_EQ(words.y, 0);
  EXPECT_EQ(words.buttons, 4);
}

TEST_F(MouseTest, ShowMousePointerUsesTheMenusState) {
  MouseState = MouseWords{kMouseStatus, 0, 11, 12};
  ShowMousePointer();
  EXPECT_EQ(MouseState.function, kMouseShow);
  EXPECT_EQ(MouseState.x, 11);
  EXPECT_TRUE(driver().PointerShown());
}

}  // namespace

TEST_F(MouseTest, APressLetGoBeforeTheNextReadIsReadOnceAsPressed) {
  MouseWords words{kMouseStatus, 0, 0, 0};
  driver().Move(100, 50, 1);
  driver().Move(100, 50, 0);  // a tap: up again before the program looked
  MouseCall(words);
  EXPECT_EQ(words.buttons, 1);
  words.function = kMouseStatus;
  MouseCall(words);
  EXPECT_EQ(words.buttons, 0);  // read once, then let go

  driver().Move(100, 50, 2);  // held: pressed for as long as it is held
  MouseCall(words);
  MouseCall(words);
  EXPECT_EQ(words.buttons, 2);
}

// A click whose press and release fall between two of the menu's polls
// still opens the entry under the pointer.
TEST(QuickClick, OpensTheWelcomeFromTheMenu) {
  const Script script = Script()
                            .ReplyDevice(kReplyNoSound)
                            .AtMenu(400, "mouse 400 10 left")
                            .AtMenu(401, "mouse 400 10 none");
  TestMachine machine({.script = script.text()});
  machine.Run();
  bool welcome_drawn = false;
  for (const TraceEvent& event : machine.Events("text")) {
    if (event.ms >= kMenuStartMs + 400) welcome_drawn = true;
  }
  EXPECT_TRUE(welcome_drawn);
}
