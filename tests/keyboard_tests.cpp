// Keys: the BIOS buffer, the raw reader's split of extended keys, KeyCode.
#include <gtest/gtest.h>

#include "host/headless/key_names.h"
#include "pc/platform.h"
#include "screen/keys.h"
#include "test_machine.h"

namespace {

class KeyTest : public ::testing::Test {
 protected:
  void SetUp() override { machine_.Attach(); }
  // Press dereferences KeyByName's result directly, so `name` must be one KeyByName knows;
  // "Escape", for instance, gives no value (see UsLayoutScanCodes).
  void Press(const char* name) { machine_.machine().keyboard.Push(*host::KeyByName(name)); }
  TestMachine machine_{TestMachineOptions{.script = "at 100000 key Esc"}};
};

// Extended keys read as 256 plus their scan code, e.g. Up is 328 = 256 + 72 and F1 is 256 + 59,
// while ordinary keys read as their character, so "P" and "p" differ (80 and 112).
TEST_F(KeyTest, KeyCodesOfOrdinaryAndExtendedKeys) {
  const struct {
    const char* name;
    KeyCode code;
  } cases[] = {{"Up", 328},   {"Down", 336}, {"Left", 331}, {"Right", 333},
               {"Enter", 13}, {"Esc", 27},   {"Space", 32}, {"P", 80},
               {"p", 112},    {"C", 67},     {"c", 99},     {"F1", 256 + 59}};
  for (const auto& c : cases) {
    Press(c.name);
    ASSERT_TRUE(KeyPending());
    EXPECT_EQ(ReadKeyCode(), c.code) << c.name;
    // One ReadKeyCode takes the whole key, so each case starts with an empty buffer.
    EXPECT_FALSE(machine_.machine().keyboard.Pending());
  }
}

TEST_F(KeyTest, RawReadsSplitAnExtendedKey) {
  Press("Down");
  // A raw read of an extended key gives 0 first and the scan code, 80 for Down, on the next read.
  EXPECT_EQ(ReadRawKey(), 0);
  EXPECT_TRUE(KeyPending());  // the second half counts as pending
  EXPECT_EQ(ReadRawKey(), 80);
  EXPECT_FALSE(machine_.machine().keyboard.Pending());
  // The scan code left by a raw read is an ordinary "P" to ReadKeyCode.
  Press("Down");
  ReadRawKey();
  // With the 0 already taken, ReadKeyCode sees only the leftover 80 and returns it rather than
  // 336.
  EXPECT_EQ(ReadKeyCode(), 80);
}

TEST_F(KeyTest, TheBiosBufferHoldsFifteenKeys) {
  pc::Keyboard& keyboard = machine_.machine().keyboard;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard.Push({'a', 0x1E}));
  // The sixteenth push is refused and leaves the count at 15.
  EXPECT_FALSE(keyboard.Push({'b', 0x30}));
  EXPECT_EQ(keyboard.Buffered(), 15u);
}

// Shifted and unshifted characters share a scan code ("1" and "!" are both 0x02), and names must
// match exactly.
TEST(KeyNames, UsLayoutScanCodes) {
  EXPECT_EQ(host::KeyByName("A")->scan_code, 0x1E);
  EXPECT_EQ(host::KeyByName("a")->character, 'a');
  EXPECT_EQ(host::KeyByName("1")->scan_code, 0x02);
  EXPECT_EQ(host::KeyByName("!")->scan_code, 0x02);
  EXPECT_EQ(host::KeyByName("/")->scan_code, 0x35);
  EXPECT_EQ(host::KeyByName("Esc")->scan_code, 0x01);
  EXPECT_FALSE(host::KeyByName("Escape").has_value());
}

}  // namespace
