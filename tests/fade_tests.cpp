// The palette fade: 26 block loads of entries 0..63, 20 ms apart.
#include <gtest/gtest.h>

#include <sstream>

#include "pc/platform.h"
#include "screen/fade.h"
#include "test_machine.h"

namespace {

// SetUp attaches machine_ before each test, so the FadePalette calls in the test bodies leave
// their dac-load and wait events in its trace.
class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override { machine_.Attach(); }

  // The value of component 0 of entry 0 at each dac-load of the trace.
  std::vector<int> FirstComponentPerLoad() {
    std::vector<int> values;
    // Only loads of 64 entries starting at entry 0 are taken; argument 2 holds the loaded bytes in
    // hex, and byte 0 is component 0 of entry 0, so at(0) throws if a load carries no bytes.
    for (const TraceEvent& load : machine_.Events("dac-load 0 64")) {
      values.push_back(HexBytes(load.Arg(2)).at(0));
    }
    return values;
  }

  TestMachine machine_;
};

// Reads whitespace-separated integers up to the first token that is not one, e.g. "63 60 58" gives
// {63, 60, 58}.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> values;
  std::istringstream in(text);
  for (int v; in >> v;) values.push_back(v);
  return values;
}

// In every case the in-list is the out-list reversed: the fade-out starts at the component and
// reaches 0 on the 26th load, and the fade-in climbs back from 0. A component of 1 stays 1 for 13
// loads and is 0 for the other 13.
TEST_F(FadeTest, ComponentValuesOverTheSteps) {
  const struct {
    int component;
    const char* out;
    const char* in;
  } cases[] = {
      {63, "63 60 58 55 53 50 48 45 43 40 38 35 33 30 28 25 23 20 18 15 13 10 8 5 3 0",
       "0 3 5 8 10 13 15 18 20 23 25 28 30 33 35 38 40 43 45 48 50 53 55 58 60 63"},
      // 42 and 21: the console's colours that the start-up fades.
      {42, "42 40 39 37 35 34 32 30 29 27 25 24 22 20 18 17 15 13 12 10 8 7 5 3 2 0",
       "0 2 3 5 7 8 10 12 13 15 17 18 20 22 24 25 27 29 30 32 34 35 37 39 40 42"},
      {32, "32 31 29 28 27 26 24 23 22 20 19 18 17 15 14 13 12 10 9 8 6 5 4 3 1 0",
       "0 1 3 4 5 6 8 9 10 12 13 14 15 17 18 19 20 22 23 24 26 27 28 29 31 32"},
      {21, "21 20 19 18 18 17 16 15 14 13 13 12 11 10 9 8 8 7 6 5 4 3 3 2 1 0",
       "0 1 2 3 3 4 5 6 7 8 8 9 10 11 12 13 13 14 15 16 17 18 18 19 20 21"},
      {13, "13 12 12 11 11 10 10 9 9 8 8 7 7 6 6 5 5 4 4 3 3 2 2 1 1 0",
       "0 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 11 11 12 12 13"},
      {1, "1 1 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0",
       "0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1 1"},
  };
  for (const auto& c : cases) {
    PaletteSnapshot snapshot{};
    snapshot[0] = static_cast<uint8_t>(c.component);
    const size_t before = machine_.trace().size();
    FadePalette(snapshot, true);
    FadePalette(snapshot, false);
    std::vector<int> loads = FirstComponentPerLoad();
    // The trace is not cleared between cases, so only the last 52 loads are kept: this case's 26
    // out followed by its 26 in.
    loads.erase(loads.begin(), loads.end() - 52);
    EXPECT_EQ(std::vector<int>(loads.begin(), loads.begin() + 26), Numbers(c.out)) << c.component;
    EXPECT_EQ(std::vector<int>(loads.begin() + 26, loads.end()), Numbers(c.in)) << c.component;
    EXPECT_GT(machine_.trace().size(), before);
  }
}

TEST_F(FadeTest, OutThenInRestoresEntries0To63AndNeverTouchesTheRest) {
  SetVideoMode(kVideoModeGraphics);
  auto& dac = machine_.machine().vga.dac();
  const auto start = dac;
  // ReadPaletteSnapshot fills FadeSnapshot from the DAC, and the copy is kept to show that neither
  // fade writes to it.
  ReadPaletteSnapshot(FadeSnapshot);
  const PaletteSnapshot copy = FadeSnapshot;
  FadePalette(FadeSnapshot, true);
  // Entries 0..63 are the first 192 bytes of the 768-byte DAC, three components each; after a
  // fade-out they are all 0 and the bytes after them keep their start values.
  for (int i = 0; i < 192; ++i) ASSERT_EQ(dac[i], 0);
  for (int i = 192; i < 768; ++i) ASSERT_EQ(dac[i], start[i]);
  FadePalette(FadeSnapshot, false);
  EXPECT_EQ(dac, start);
  EXPECT_EQ(FadeSnapshot, copy);  // the caller's snapshot is never changed
  for (const TraceEvent& load : machine_.Events("dac-load")) {
    EXPECT_TRUE(load.Matches("dac-load 0 64")) << load.written;
  }
}

// With nothing to fade the timing still holds: 26 loads, each with a 20 ms wait, make 26 × 20 =
// 520 ms of machine time.
TEST_F(FadeTest, AllBlackSnapshotStillTakes26StepsOf20Ms) {
  const uint64_t start = machine_.machine().NowMs();
  FadePalette(PaletteSnapshot{}, true);
  EXPECT_EQ(machine_.Events("dac-load").size(), 26u);
  EXPECT_EQ(machine_.Events("wait 20").size(), 26u);
  EXPECT_EQ(machine_.machine().NowMs() - start, 520u);
}

}  // namespace
