// The title screen in virtual time: the marker, the keys, the click table in
// both variants, the quick exits, and what an entry leaves behind.
#include <gtest/gtest.h>

#include <sstream>

#include "screen/mouse.h"
#include "shell/menu.h"
#include "shell/menu_entries.h"
#include "test_machine.h"

namespace {

// The reply "2" (silent) or "1" (music on the PC speaker) picks the variant.
enum class Variant { kSilent, kMusic };

struct Opened {
  int entry;
  bool pointer_shown;
  uint16_t x;
  uint16_t y;
};

// Stands in for the ten entries, remembering which opened and how.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { recorder_ = this; }
  void TearDown() override { recorder_ = nullptr; }

  // Stand-ins for the ten entries: each records that it opened.
  static const MenuEntryTable kRecorders;

  void Record(int entry) {
    const pc::Machine& m = machine_->machine();
    opened_.push_back({entry, m.mouse.PointerShown(), MouseState.x, MouseState.y});
    if (on_open_) on_open_(entry);
  }

  // Runs the issue up to its menu in `variant` and then `menu_script`, whose
  // times count from the menu's start.
  host::RunOutcome Run(Variant variant, const std::string& menu_script,
                       std::function<void(uint32_t)> wait_observer = {}) {
    Script script;
    script.ReplyDevice(variant == Variant::kMusic ? kReplyPcSpeaker : kReplyNoSound)
        .After(kMenuStartMs, menu_script);
    machine_ = std::make_unique<TestMachine>(
        TestMachineOptions{.script = script, .wait_observer = std::move(wait_observer)});
    WriteTestFile(machine_->directory() / "MUSIC.mod", MinimalModule());
    return machine_->Run(kRecorders);
  }

  std::vector<int> OpenedEntries() const {
    std::vector<int> entries;
    for (const Opened& o : opened_) entries.push_back(o.entry);
    return entries;
  }

  // The functions of the run's mouse calls from `from_ms` on.
  std::vector<std::string> MouseFunctionsFrom(uint64_t from_ms) const {
    std::vector<std::string> functions;
    for (const TraceEvent& call : machine_->Events("mouse")) {
      if (call.ms >= from_ms) functions.push_back(call.Arg(0));
    }
    return functions;
  }

  static MenuTest* recorder_;
  std::unique_ptr<TestMachine> machine_;
  std::vector<Opened> opened_;
  std::function<void(int)> on_open_;
};

MenuTest* MenuTest::recorder_ = nullptr;
const MenuEntryTable MenuTest::kRecorders = {
    [] { recorder_->Record(1); },  [] { recorder_->Record(2); }, [] { recorder_->Record(3); },
    [] { recorder_->Record(4); },  [] { recorder_->Record(5); }, [] { recorder_->Record(6); },
    [] { recorder_->Record(7); },  [] { recorder_->Record(8); }, [] { recorder_->Record(9); },
    [] { recorder_->Record(10); },
};

TEST_F(MenuTest, MarkerBouncesFrom125To142ThenBetween142And130) {
  std::vector<int> next_positions;
  Run(Variant::kSilent, "at 600 key c", [&](uint32_t ms) {
    if (ms == 10 && machine_->machine().vga.mode() == kVideoModeGraphics) {
      next_positions.push_back(MarkerX);
    }
  });
  std::vector<int> drawn = {125};
  drawn.insert(drawn.end(), next_positions.begin(), next_positions.end() - 1);
  drawn.resize(50);
  std::vector<int> expected;
  for (int x = 125; x <= 142; ++x) expected.push_back(x);
  while (expected.size() < 50) {
    for (int x = 142; x >= 130; --x) expected.push_back(x);
    for (int x = 131; x <= 142; ++x) expected.push_back(x);
  }
  expected.resize(50);
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(std::count(next_positions.begin(), next_positions.end(), 143), 0);
}

TEST_F(MenuTest, UpAndDownWrapAroundAndRedrawThePicture) {
  std::vector<int> rows;
  on_open_ = [&](int) { rows.push_back(MenuRow); };
  Run(Variant::kSilent,
      "at 100 key Up\nat 200 key Enter\nat 300 key Down\nat 400 key Enter\n"
      "at 500 key Down\nat 600 key Space\nat 700 key c");
  EXPECT_EQ(OpenedEntries(), (std::vector<int>{10, 1, 2}));
  EXPECT_EQ(rows, (std::vector<int>{182, 2, 22}));
  // The start's picture, then one whole copy per Up or Down.
  EXPECT_EQ(machine_->Events("picture").size(), 1u + 3u);
}

TEST_F(MenuTest, KeysOutsideTheTableChangeNothing) {
  Run(Variant::kSilent,
      "at 100 key Left\nat 110 key Right\nat 120 key x\nat 130 key F1\nat 140 key Tab\n"
      "at 150 key Backspace\nat 300 key C");
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(MenuRow, 2);
  EXPECT_EQ(machine_->Events("picture").size(), 1u);
  EXPECT_EQ(machine_->Events("exit 0").size(), 1u);
}

struct ClickCase {
  int x;
  int y;
  std::vector<int> silent;  // entries opened in the silent variant
  std::vector<int> music;   // and in the music variant
};

TEST_F(MenuTest, ClickTableAtTheEdgesOfEveryHitBox) {
  const ClickCase cases[] = {
      {339, 5, {}, {}},       {340, 0, {1}, {1}},         {340, 17, {1}, {1}},
      {340, 18, {}, {}},      {340, 21, {}, {}},          {341, 21, {2}, {2}},
      {341, 37, {2}, {2}},    {639, 38, {}, {}},          {639, 39, {}, {}},
      {342, 45, {}, {}},      {348, 45, {3}, {3}},        {348, 40, {3}, {3}},
      {348, 58, {3}, {3}},    {343, 62, {4}, {4}},        {343, 77, {4}, {4}},
      {344, 79, {5}, {5}},    {344, 96, {5}, {5}},        {345, 100, {6}, {6}},
      {345, 121, {6}, {6}},   {346, 120, {6, 7}, {6, 7}}, {350, 121, {6, 7}, {6, 7}},
      {346, 137, {7}, {7}},   {347, 140, {8}, {8}},       {347, 157, {8}, {8}},
      {348, 160, {9}, {9}},   {348, 177, {9}, {9}},       {349, 180, {10}, {10}},
      {349, 192, {10}, {10}}, {348, 192, {}, {}},         {349, 193, {}, {}},
      {639, 199, {}, {}},
  };
  for (const ClickCase& c : cases) {
    for (const Variant variant : {Variant::kSilent, Variant::kMusic}) {
      opened_.clear();
      std::ostringstream script;
      script << "at 1000 mouse " << c.x << " " << c.y << " left\n"
             << "at 1005 mouse " << c.x << " " << c.y << " none\nat 1200 key p\n";
      Run(variant, script.str());
      const auto& expected = variant == Variant::kMusic ? c.music : c.silent;
      EXPECT_EQ(OpenedEntries(), expected) << c.x << "," << c.y;
      // The text cursor goes to (1, 1) on every left click.
      EXPECT_EQ(machine_->Events("cursor 1,1").size(), 1u) << c.x << "," << c.y;
    }
  }
}

TEST_F(MenuTest, AClickWithTheRightButtonAloneDoesNothing) {
  Run(Variant::kSilent, "at 1000 mouse 400 50 right\nat 1005 mouse 400 50 none\nat 1200 key p");
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(machine_->Events("cursor").empty());
}

TEST_F(MenuTest, PointerCallsAroundTheEntries) {
  // Entry 1 runs with the pointer shown, entry 3 too (its call before is a
  // status read); the others with it hidden by the reset.
  const struct {
    int x, y, entry;
    bool shown;
  } cases[] = {{400, 5, 1, true},   {400, 30, 2, false},  {400, 50, 3, true},
               {400, 70, 4, false}, {400, 150, 8, false}, {400, 185, 10, false}};
  for (const auto& c : cases) {
    opened_.clear();
    std::ostringstream script;
    script << "at 1000 mouse " << c.x << " " << c.y << " left\nat 1005 mouse " << c.x << " " << c.y
           << " none\nat 1200 key p\n";
    Run(Variant::kMusic, script.str());
    ASSERT_EQ(OpenedEntries(), std::vector<int>{c.entry});
    EXPECT_EQ(opened_[0].pointer_shown, c.shown) << c.entry;
    // Back in the menu, the music variant shows the pointer again.
    EXPECT_TRUE(machine_->machine().mouse.PointerShown()) << c.entry;
  }
}

TEST_F(MenuTest, SilentVariantLeavesThePointerHiddenAfterTheFirstReview) {
  // While entry 2 runs the mouse moves down to entry 8's box; the status read
  // after entry 2 takes that position, and the later tests use it.
  on_open_ = [&](int entry) {
    if (entry == 2) machine_->machine().mouse.Move(400, 150, 0);
  };
  Run(Variant::kSilent, "at 1000 mouse 400 30 left\nat 1005 mouse 400 30 none\nat 1200 key p");
  EXPECT_EQ(OpenedEntries(), (std::vector<int>{2, 8}));
  EXPECT_EQ(opened_[1].y, 150);
  EXPECT_FALSE(opened_[1].pointer_shown);
  // Moved left of every later threshold, nothing shows the pointer again.
  opened_.clear();
  on_open_ = [&](int entry) {
    if (entry == 2) machine_->machine().mouse.Move(342, 10, 0);
  };
  Run(Variant::kSilent, "at 1000 mouse 400 30 left\nat 1005 mouse 400 30 none\nat 1200 key p");
  EXPECT_EQ(OpenedEntries(), std::vector<int>{2});
  EXPECT_FALSE(machine_->machine().mouse.PointerShown());
  const auto functions = MouseFunctionsFrom(kMenuStartMs + 1000);
  ASSERT_GE(functions.size(), 4u);
  EXPECT_EQ(functions[0], "3");  // the frame's status read
  EXPECT_EQ(functions[1], "3");  // the second read
  EXPECT_EQ(functions[2], "0");  // entry 2's reset
  EXPECT_EQ(functions[3], "3");  // its call after: a status read
}

TEST_F(MenuTest, QuickExitKeysInBothVariants) {
  for (const char* key : {"p", "P", "c", "C"}) {
    for (const Variant variant : {Variant::kSilent, Variant::kMusic}) {
      const auto outcome = Run(variant, std::string("at 300 key ") + key);
      EXPECT_TRUE(outcome.program_ended);
      EXPECT_EQ(outcome.exit_status, 0);
      EXPECT_EQ(machine_->Events("player-stop").size(), variant == Variant::kMusic ? 1u : 0u);
      EXPECT_EQ(machine_->machine().vga.mode(), kVideoModeGraphics);
      EXPECT_EQ(machine_->Events("mode").size(), 1u);  // no credits, no mode change
    }
  }
}

TEST_F(MenuTest, AKeyLeftWaitingByAnEntryIsTakenByTheNextFrame) {
  on_open_ = [&](int) { machine_->machine().keyboard.Push({'P', 0x19}); };
  const auto outcome = Run(Variant::kSilent, "at 100 key Enter");
  EXPECT_TRUE(outcome.program_ended);
  EXPECT_EQ(OpenedEntries(), std::vector<int>{1});
}

TEST_F(MenuTest, AfterAnEntryTheMarkerGoesOnFromWhereItWas) {
  int16_t row_before = 0, x_before = 0;
  on_open_ = [&](int) {
    row_before = MenuRow;
    x_before = MarkerX;
    // An entry may put anything on the screen; the menu does not redraw it.
  };
  std::vector<int> next_positions;
  Run(Variant::kSilent, "at 95 key Down\nat 300 key Enter\nat 400 key c", [&](uint32_t ms) {
    if (ms == 10 && row_before != 0 && next_positions.empty()) next_positions.push_back(MarkerX);
  });
  EXPECT_EQ(row_before, 22);
  EXPECT_EQ(MenuRow, 22);
  ASSERT_EQ(next_positions.size(), 1u);
  // The next frame draws at x_before and moves one on.
  EXPECT_EQ(std::abs(next_positions[0] - x_before), 1);
}

}  // namespace
