// The readers in virtual time: their entry and exit steps as the trace shows
// them, paging, Esc, and the state they hand back to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "articles/pager.h"
#include "articles/reader_state.h"
#include "pc/trace.h"
#include "screen/pictures.h"
#include "shell/menu.h"
#include "test_machine.h"

namespace {

constexpr uint64_t kMenuStart = 1620;  // after the reply "2" at 1100 ms

std::string PictureEvent(const Picture& picture) {
  char text[32];
  std::snprintf(text, sizeof text, "picture %08x", pc::Fnv1a(picture.data(), picture.size()));
  return text;
}

// The trace from `from` to `to` as reader steps: "fade out" (a snapshot read
// and 26 loads), "fade in" (26 loads without one), "clear", "palette",
// "menu picture", "review", "second review", "article backdrop", "mode
// reset", "page" (its text).
std::vector<std::string> Steps(const TestMachine& machine, uint64_t from, uint64_t to) {
  std::vector<std::string> steps;
  int loads = 0;
  bool snapshot = false;
  auto add = [&steps](const std::string& step) {
    if (steps.empty() || steps.back() != step || step != "page") steps.push_back(step);
  };
  for (const std::string& line : machine.trace()) {
    const uint64_t time = TestMachine::TimeOf(line);
    if (time < from || time > to) continue;
    const std::string event = TestMachine::EventOf(line);
    if (event.rfind("dac-read 0 64", 0) == 0) {
      snapshot = true;
    } else if (event.rfind("dac-load 0 64 ", 0) == 0) {
      if (++loads == 26) {
        add(snapshot ? "fade out" : "fade in");
        loads = 0;
        snapshot = false;
      }
    } else if (event.rfind("dac-load 0 256", 0) == 0) {
      add("palette");
    } else if (event == "clear 00") {
      add("clear");
    } else if (event == PictureEvent(MenuPicture)) {
      add("menu picture");
    } else if (event == PictureEvent(ReviewBackdrop)) {
      add("review");
    } else if (event == PictureEvent(SecondReviewBackdrop)) {
      add("second review");
    } else if (event == PictureEvent(ArticleBackdrop)) {
      add("article backdrop");
    } else if (event == "mode 13") {
      add("mode reset");
    } else if (event.rfind("text", 0) == 0 || event.rfind("cursor", 0) == 0) {
      add("page");
    }
  }
  return steps;
}

// Opens menu entry `entry` with Down presses and Enter, then the keys of
// `reader_script` (times from the reader's opening), and quits with "c".
struct ReaderRun {
  explicit ReaderRun(int entry, const std::string& reader_script = "at 3000 key Esc",
                     const std::string& after = "") {
    std::ostringstream script;
    script << "at 1100 type 2\n";
    for (int i = 1; i < entry; ++i) script << "at " << kMenuStart + 10 * i << " key Down\n";
    opened_at = kMenuStart + 10 * entry + 50;
    script << "at " << opened_at << " key Enter\n";
    uint64_t last = opened_at;
    std::istringstream lines(reader_script);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string at, rest;
      uint64_t ms = 0;
      words >> at >> ms;
      std::getline(words, rest);
      last = opened_at + ms;
      script << "at " << last << rest << "\n";
    }
    script << after;
    if (after.empty()) script << "at " << last + 2000 << " key c\n";
    machine = std::make_unique<TestMachine>(TestMachineOptions{.script = script.str()});
    outcome = machine->Run();
  }
  std::unique_ptr<TestMachine> machine;
  host::RunOutcome outcome;
  uint64_t opened_at = 0;
};

TEST(Readers, EntryAndExitStepsOfEachRecipe) {
  const struct {
    int entry;
    std::vector<std::string> entry_steps;
    std::vector<std::string> exit_steps;
  } cases[] = {
      {1, {"fade out", "clear", "palette", "page"}, {"menu picture", "fade in"}},
      {2, {"clear", "fade out", "palette", "review", "page"}, {"menu picture", "fade in"}},
      {3, {"clear", "fade out", "palette", "second review", "page"}, {"menu picture", "fade in"}},
      {4, {"fade out", "clear", "article backdrop", "palette", "page"}, {"menu picture", "fade in"}},
      {5, {"fade out", "clear", "palette", "article backdrop", "page"}, {"menu picture"}},
      {6, {"clear", "page"}, {"menu picture"}},
      {8, {"fade out", "palette", "clear", "article backdrop", "page"}, {"menu picture", "fade in"}},
      {10, {"fade out", "clear", "palette", "page"}, {"mode reset", "fade in", "palette", "menu picture"}},
  };
  for (const auto& c : cases) {
    ReaderRun run(c.entry);
    EXPECT_TRUE(run.outcome.program_ended) << c.entry;
    const uint64_t esc = run.opened_at + 3000;
    EXPECT_EQ(Steps(*run.machine, run.opened_at, esc - 1), c.entry_steps) << "entry " << c.entry;
    EXPECT_EQ(Steps(*run.machine, esc, esc + 1100), c.exit_steps) << "entry " << c.entry;
    // Back in the menu: its picture, its palette with entries 0..63 as they
    // were (the menu's own colours), the reader state cleared.
    const pc::Vga& vga = run.machine->machine().vga;
    EXPECT_EQ(vga.mode(), kVideoModeGraphics);
    EXPECT_TRUE(std::equal(MenuPalette.begin(), MenuPalette.end(), vga.dac().begin())) << c.entry;
    EXPECT_EQ(ReaderExit, 0);
    EXPECT_EQ(MenuRow, 2 + 20 * (c.entry - 1));
  }
}

TEST(Readers, PagingRedrawsOnEveryUpAndDown) {
  // The modem column: three Downs reach page 4, a fourth draws it again,
  // three Ups return to page 1; each key is one redraw over the backdrop.
  ReaderRun run(4,
                "at 1500 key Down\nat 1600 key Down\nat 1700 key Down\nat 1800 key Down\n"
                "at 1900 key Up\nat 2000 key Up\nat 2100 key Up\nat 2200 key Up\n"
                "at 3000 key Esc");
  std::vector<std::string> redraws;
  for (uint64_t t = run.opened_at + 1500; t <= run.opened_at + 2200; t += 100) {
    redraws.push_back(Steps(*run.machine, t, t + 99).size() == 3 ? "redraw" : "?");
  }
  EXPECT_EQ(redraws, std::vector<std::string>(8, "redraw"));
  EXPECT_EQ(Steps(*run.machine, run.opened_at + 1800, run.opened_at + 1899),
            (std::vector<std::string>{"clear", "article backdrop", "page"}));
}

TEST(Readers, OnePageReadersIgnoreUpAndDownAndEveryOtherKey) {
  ReaderRun run(6,
                "at 100 key Down\nat 200 key Up\nat 300 key Enter\nat 400 key Space\n"
                "at 500 key x\nat 600 key Left\nat 700 key Right\nat 1000 key Esc");
  EXPECT_EQ(Steps(*run.machine, run.opened_at + 1, run.opened_at + 999), std::vector<std::string>{});
  EXPECT_EQ(Steps(*run.machine, run.opened_at + 1000, run.opened_at + 1000),
            std::vector<std::string>{"menu picture"});
}

TEST(Readers, EscFromAMiddlePageAndTheNextReaderStartsOnPageOne) {
  // Leave the welcome on its last page; the rumours then open on page 1 and
  // Down shows their page 2.
  std::ostringstream after;
  ReaderRun run(1, "at 1500 key Down\nat 1600 key Down\nat 2000 key Esc",
                "at 6000 key Down\nat 6010 key Down\nat 6020 key Down\nat 6030 key Down\n"
                "at 6040 key Down\nat 6050 key Down\nat 6060 key Down\nat 6100 key Enter\n"
                "at 9000 key Down\nat 9500 key Esc\nat 12000 key c\n");
  const auto& trace = run.machine->trace();
  std::string first_rumour_text, after_down_text;
  for (const std::string& line : trace) {
    const uint64_t time = TestMachine::TimeOf(line);
    const std::string event = TestMachine::EventOf(line);
    if (event.rfind("text 1,1 ", 0) != 0) continue;
    if (time > 6100 && time < 9000 && first_rumour_text.empty()) first_rumour_text = event;
    if (time >= 9000 && time < 9500 && after_down_text.empty()) after_down_text = event;
  }
  const std::string rumour_page1(RumourColumnText[0].lines[0].pieces[0].text);
  const std::string rumour_page2(RumourColumnText[1].lines[0].pieces[0].text);
  EXPECT_NE(first_rumour_text.find(pc::Quote(rumour_page1)), std::string::npos);
  EXPECT_NE(after_down_text.find(pc::Quote(rumour_page2)), std::string::npos);
  EXPECT_TRUE(run.outcome.program_ended);
}

TEST(Readers, FadingReadersNeverDrawTheirFirstPageInTheDark) {
  for (const int entry : {1, 2, 4, 8, 10}) {
    ReaderRun run(entry);
    // At the first text of the page, DAC entries 0..63 hold the menu palette.
    std::string last_load;
    for (const std::string& line : run.machine->trace()) {
      if (TestMachine::TimeOf(line) < run.opened_at) continue;
      const std::string event = TestMachine::EventOf(line);
      if (event.rfind("dac-load", 0) == 0) last_load = event;
      if (event.rfind("text", 0) == 0) break;
    }
    EXPECT_EQ(last_load.rfind("dac-load 0 256 ", 0), 0u) << entry;
  }
}

}  // namespace
