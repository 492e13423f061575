// Tests of the intro's core: the picture it draws, frame by frame, with no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "intro/src/font.h"
#include "intro/src/intro.h"
#include "intro/src/intro_text.h"
#include "intro/src/options.h"
#include "intro/src/pacer.h"
#include "intro/src/palette_layout.h"
#include "intro/src/ppm.h"
#include "intro/src/random.h"
#include "intro/src/scroller.h"
#include "intro/src/true_colour.h"

namespace intro {
namespace {

bool AllBlack(const Palette& p) {
  return std::all_of(p.begin(), p.end(), [](const Rgb& c) { return c == Rgb{}; });
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ---- the run as a whole ----

TEST(IntroRun, SameNumberOfStepsGivesTheSamePicture) {
  auto a = std::make_unique<Intro>();
  auto b = std::make_unique<Intro>();
  for (int i = 0; i < 400; ++i) a->Step();
  for (int i = 0; i < 400; ++i) b->Step();
  EXPECT_EQ(a->frame().pixels, b->frame().pixels);
  EXPECT_EQ(a->palette(), b->palette());
  b->Step();
  EXPECT_NE(a->frame().pixels, b->frame().pixels) << "the picture does not move";
}

// The effects are written for speed (rows at a time, many pixels at once)
// and must still draw exactly the frames they always drew: every frame and
// palette of a whole run, and of a run cut short, go into one FNV-1a sum.
// A deliberate change to the picture records the new sums here.
TEST(IntroRun, DrawsTheSameFramesAsItAlwaysDid) {
  const auto sum_of_run = [](int end_at) {
    std::uint64_t sum = 0xcbf29ce484222325u;
    const auto add = [&sum](const auto& bytes) {
      for (const auto byte : std::as_bytes(std::span(bytes))) {
        sum ^= static_cast<std::uint8_t>(byte);
        sum *= 0x100000001b3u;
      }
    };
    auto intro = std::make_unique<Intro>();
    while (!intro->Finished()) {
      if (intro->frame_number() == end_at) intro->RequestEnd();
      intro->Step();
      add(intro->frame().pixels);
      add(intro->palette());
    }
    return sum;
  };
  EXPECT_EQ(sum_of_run(-1), 0x75dea5680e3b5db3u);
  EXPECT_EQ(sum_of_run(900), 0x6107bc7e1c1b5eb7u);
}

TEST(IntroRun, FadesInFromBlackAndEndsInBlackAfterItsLength) {
  auto intro = std::make_unique<Intro>();
  EXPECT_TRUE(AllBlack(intro->palette()));
  for (int i = 0; i < Intro::kLength - 1; ++i) intro->Step();
  EXPECT_FALSE(intro->Finished());
  intro->Step();
  EXPECT_TRUE(intro->Finished());
  EXPECT_TRUE(AllBlack(intro->palette()));
}

TEST(IntroRun, AKeyEndsItWithAShortFade) {
  auto intro = std::make_unique<Intro>();
  for (int i = 0; i < 300; ++i) intro->Step();
  intro->RequestEnd();
  for (int i = 0; i < Intro::kQuickFadeFrames - 1; ++i) intro->Step();
  EXPECT_FALSE(intro->Finished());
  EXPECT_FALSE(AllBlack(intro->palette()));
  intro->Step();
  EXPECT_TRUE(intro->Finished());
  EXPECT_TRUE(AllBlack(intro->palette()));
}

// Every layer draws with its own palette entries and inside its own rows:
// an index that strays (a shadow of a shadow, heat past its top level, a
// letter pushed off its band) shows up here as a colour in the wrong place.
TEST(IntroRun, EveryLayerKeepsToItsColoursAndItsRows) {
  struct Layer {
    const char* name;
    int first, last;  // palette entries
    int top, bottom;  // rows it may reach
  };
  const Layer layers[] = {
      {"copper bars and their shadow", 1, layout::kShadowLast, 4, 97},
      {"fire", layout::kFireFirst, layout::kFireLast, 100, kHeight - 1},
      {"lettering", layout::kChromeFirst, layout::kChromeLast, 0, 99},
      {"scroller", layout::kScrollEdge, layout::kScrollLast, 100, kHeight - 1},
      {"stars", layout::kStarFirst, layout::kStarLast, 0, kHeight - 1},
  };
  std::map<std::string, int> seen;
  auto intro = std::make_unique<Intro>();
  while (!intro->Finished()) {
    intro->Step();
    for (const Rgb& c : intro->palette()) ASSERT_TRUE(c.r <= 63 && c.g <= 63 && c.b <= 63);
    if (intro->frame_number() % 7 != 0) continue;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int index = intro->frame().at(x, y);
        if (index == layout::kBlack) continue;
        ASSERT_TRUE(layout::InUse(index)) << "entry " << index << " at " << x << "," << y;
        const Layer* owner = nullptr;
        for (const Layer& l : layers)
          if (index >= l.first && index <= l.last) owner = &l;
        ASSERT_NE(owner, nullptr) << "entry " << index;
        ASSERT_TRUE(y >= owner->top && y <= owner->bottom)
            << owner->name << " at row " << y << " in frame " << intro->frame_number();
        ++seen[owner->name];
      }
    }
  }
  for (const Layer& l : layers) EXPECT_GT(seen[l.name], 0) << l.name << " never shows";
}

// ---- the scroller ----

// Reads the scroller back off the screen: its letters' pixel rows have
// entries of their own, so each screen column gives back the font column
// it shows, wherever the wave has carried it.
std::vector<std::uint8_t> ScrollerOnScreen(const Frame& frame) {
  std::vector<std::uint8_t> strip(kWidth, 0);
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y) {
      const int index = frame.at(x, y);
      if (index >= layout::kScrollFirst && index <= layout::kScrollLast)
        strip[x] |=
            static_cast<std::uint8_t>(1u << ((index - layout::kScrollFirst) / kScrollScale));
    }
  return strip;
}

// Where in the text (screen pixels from its first column) the strip's left
// edge lies, or nothing when the strip shows no part of the text.
std::optional<int> PlaceInText(const std::vector<std::uint8_t>& strip,
                               const std::vector<std::uint8_t>& columns) {
  const int text_width = static_cast<int>(columns.size()) * kScrollScale;
  for (int start = -kWidth + 1; start < text_width; ++start) {
    bool match = true;
    for (int x = 0; x < kWidth && match; ++x) {
      const int t = start + x;
      const std::uint8_t expected = t >= 0 && t < text_width ? columns[t / kScrollScale] : 0;
      match = strip[x] == expected;
    }
    if (match) return start;
  }
  return std::nullopt;
}

TEST(Scroller, ShowsTheWholeGreetingInOrderBeforeTheEnd) {
  const std::vector<std::uint8_t> columns = Scroller::ColumnsOf(IntroText::IssueText().scroll);
  const int text_width = static_cast<int>(columns.size()) * kScrollScale;
  auto intro = std::make_unique<Intro>();
  int shown_to = 0;  // text pixels 0 .. shown_to-1 have been on screen
  std::optional<int> last;
  while (!intro->Finished()) {
    intro->Step();
    if (intro->frame_number() % 40 != 0) continue;
    const std::vector<std::uint8_t> strip = ScrollerOnScreen(intro->frame());
    if (std::all_of(strip.begin(), strip.end(), [](std::uint8_t b) { return b == 0; })) continue;
    const std::optional<int> at = PlaceInText(strip, columns);
    ASSERT_TRUE(at) << "frame " << intro->frame_number()
                    << " shows letters that are not the greeting's";
    if (last) {
      EXPECT_GT(*at, *last) << "the text does not move left";
    }
    // Nothing may be skipped between two looks at it.
    EXPECT_LE(std::max(*at, 0), shown_to) << "part of the text passed unseen";
    shown_to = std::max(shown_to, std::min(*at + kWidth, text_width));
    last = at;
  }
  EXPECT_EQ(shown_to, text_width) << "the intro ends before the greeting has been shown";
}

TEST(Scroller, LettersRideAWave) {
  auto intro = std::make_unique<Intro>();
  for (int i = 0; i < 600; ++i) intro->Step();
  int highest = kHeight, lowest = -1;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      if (intro->frame().at(x, y) == layout::kScrollFirst) {  // the top pixel row of a letter
        highest = std::min(highest, y);
        lowest = std::max(lowest, y);
      }
  EXPECT_GE(lowest - highest, 12);
}

// ---- the words ----

TEST(IntroText, ReadsKeysJoinsScrollLinesAndSkipsNotes) {
  const IntroText t = IntroText::Parse(
      "# a note\r\n\r\n  logo =  BIG  \r\nissue=ISSUE 9\nscroll = first part\nscroll = second = "
      "part\n");
  EXPECT_EQ(t.logo, "BIG");
  EXPECT_EQ(t.issue, "ISSUE 9");
  EXPECT_EQ(t.scroll, "first part second = part");
}

TEST(IntroText, RejectsLinesItCannotRead) {
  for (const char* bad : {"logo TESSARON\n", "colour = red\n", "= value\n"})
    EXPECT_THROW(IntroText::Parse(bad), std::invalid_argument) << bad;
}

TEST(IntroText, EveryCharacterHasAGlyph) {
  const IntroText& t = IntroText::IssueText();
  ASSERT_FALSE(t.logo.empty());
  ASSERT_FALSE(t.issue.empty());
  ASSERT_FALSE(t.scroll.empty());
  for (char c : t.logo + t.issue)
    EXPECT_NE(LogoFont().Find(c), nullptr) << "logo font lacks '" << c << "'";
  for (char c : Upper(t.scroll))
    EXPECT_NE(SmallFont().Find(c), nullptr) << "small font lacks '" << c << "'";
}

// The values of names.txt, the names the whole issue shares.
std::map<std::string, std::string> IssueNames() {
  std::map<std::string, std::string> names;
  std::ifstream in(INTRO_NAMES_FILE);
  std::string line;
  while (std::getline(in, line)) {
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t\r"));
      s.erase(s.find_last_not_of(" \t\r") + 1);
      return s;
    };
    names[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
  }
  return names;
}

TEST(IntroText, AgreesWithTheIssueNames) {
  const auto names = IssueNames();
  if (names.empty()) {
    GTEST_SKIP() << "no " << INTRO_NAMES_FILE;
  }
  const IntroText& t = IntroText::IssueText();
  EXPECT_EQ(t.logo, Upper(names.at("magazine")));
  EXPECT_NE(t.issue.find(names.at("issue_number")), std::string::npos);
  EXPECT_NE(Upper(t.scroll).find(Upper(names.at("magazine"))), std::string::npos);
  EXPECT_NE(Upper(t.scroll).find(Upper(names.at("intro_by"))), std::string::npos);
}

// ---- command line and picture file ----

TEST(Options, TableOfCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> frames;
    std::string ppm;
    bool error;
  };
  const Case cases[] = {
      {{}, std::nullopt, "", false},
      {{" "}, std::nullopt, "", false},  // how the magazine starts it
      {{"--frames", "12"}, 12, "", false},
      {{"--frames", "0", "--ppm", "out.ppm"}, 0, "out.ppm", false},
      {{"--ppm", "out.ppm", "--frames", "3"}, 3, "out.ppm", false},
      {{"--fast", "x", "--frames", "5"}, 5, "", false},  // unknown arguments pass
      {{"--frames"}, std::nullopt, "", true},
      {{"--frames", "-1"}, std::nullopt, "", true},
      {{"--frames", "4x"}, std::nullopt, "", true},
      {{"--ppm", "out.ppm"}, std::nullopt, "out.ppm", true},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "]";
    EXPECT_EQ(!o.error.empty(), c.error) << line << ": " << o.error;
    if (c.error) continue;
    EXPECT_EQ(o.frames, c.frames) << line;
    EXPECT_EQ(o.ppm, c.ppm) << line;
  }
}

TEST(Ppm, WritesEveryPixelInEightBitColour) {
  Frame frame;
  Palette palette{};
  palette[5] = {63, 32, 0};
  frame.at(0, 0) = 5;
  frame.at(kWidth - 1, kHeight - 1) = 5;
  std::ostringstream out;
  WritePpm(out, frame, palette);
  const std::string header = "P6\n320 200\n255\n";
  const std::string ppm = out.str();
  ASSERT_EQ(ppm.size(), header.size() + kWidth * kHeight * 3);
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  EXPECT_EQ(ppm.substr(header.size(), 6), std::string("\xff\x82\x00\x00\x00\x00", 6));
  EXPECT_EQ(ppm.substr(ppm.size() - 3), std::string("\xff\x82\x00", 3));
}

// The window sleeps until the display can show a frame with a step not yet
// shown: a step between two frames is made when the frame that shows it is.
TEST(Pacer, WakesWhenTheDisplayCanShowANewStep) {
  struct Case {
    uint64_t interval_us;  // of the display
    uint64_t wake_us;
  };
  // Step 2 is due at 28571 us; a frame shown at 20000 us.
  const Case cases[] = {{16667, 36667}, {5000, 28571}, {8571, 28571}};
  for (const Case& c : cases) {
    auto intro = std::make_unique<Intro>();
    Pacer pacer;
    pacer.CatchUp(*intro, 20000);
    ASSERT_TRUE(pacer.FrameDue(20000));
    pacer.Shown(20000, c.interval_us);
    EXPECT_EQ(pacer.WakeUs(), c.wake_us) << c.interval_us;
  }
  // A step made but held back by the display: woken when it can be shown.
  auto intro = std::make_unique<Intro>();
  Pacer pacer;
  pacer.CatchUp(*intro, 20000);
  pacer.Shown(20000, 16667);
  pacer.CatchUp(*intro, 30000);
  EXPECT_EQ(intro->frame_number(), 2);
  EXPECT_FALSE(pacer.FrameDue(30000));
  EXPECT_EQ(pacer.WakeUs(), 36667u);
}

// The fire draws a row's flicker sixteen numbers at a time: the same
// numbers, in the same order, as drawing them one by one, and the
// generator goes on from the same place.
TEST(Random, FillGivesWhatBelowGivesOneByOne) {
  Random batch(0xf17e5u), single(0xf17e5u);
  std::array<std::uint8_t, 48> threes{};
  std::array<std::uint8_t, 16> sevens{};
  batch.Fill<3>(threes);
  batch.Fill<7>(sevens);
  for (std::size_t i = 0; i < threes.size(); ++i) EXPECT_EQ(threes[i], single.Below(3)) << i;
  for (std::size_t i = 0; i < sevens.size(); ++i) EXPECT_EQ(sevens[i], single.Below(7)) << i;
  EXPECT_EQ(batch.Below(1000), single.Below(1000));
}

// The DAC's rule of the magazine's screens, also where it differs from
// repeating the top bits (levels 11..15 and 48..52).
TEST(TrueColour, WidensAsTheMonitorDoes) {
  EXPECT_EQ(TrueColour({0, 0, 0}), 0x000000u);
  EXPECT_EQ(TrueColour({63, 63, 63}), 0xFFFFFFu);
  EXPECT_EQ(TrueColour({11, 48, 52}), 0x2DC2D2u);
  EXPECT_EQ(TrueColour({15, 32, 1}), 0x3D8204u);
}

}  // namespace
}  // namespace intro
