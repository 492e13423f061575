// The readers in virtual time: their entry and exit steps as the trace shows
// them, paging, Esc, and the state they hand back to the menu.
#include <gtest/gtest.h>

#include "articles/pager.h"
#include "articles/reader_state.h"
#include "screen/pictures.h"
#include "shell/menu.h"
#include "test_machine.h"
#include "trace_steps.h"

namespace {

// Opens menu entry `entry`, then the keys of `reader_script` (times from the
// reader's opening), and quits with "c" (or runs `after`, times from 0).
struct ReaderRun {
  explicit ReaderRun(int entry, const std::string& reader_script = "at 3000 key Esc",
                     const std::string& after = "") {
    Script script;
    script.ReplyDevice().OpenEntry(entry);
    opened_at = script.opened_ms();
    script.After(opened_at, reader_script);
    if (after.empty()) {
      script.KeyAt(script.last_ms() + 2000, "c");
    } else {
      script.After(0, after);
    }
    machine = std::make_unique<TestMachine>(TestMachineOptions{.script = script});
    outcome = machine->Run();
  }
  std::vector<std::string> Steps(uint64_t from_ms, uint64_t to_ms) const {
    return TraceSteps(machine->Events(), from_ms, to_ms);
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
      {1,
       {"key 13", "snapshot", "fade out", "clear 00", "palette", "page"},
       {"key 27", "picture menu", "fade in"}},
      {2,
       {"key 13", "clear 00", "snapshot", "fade out", "palette", "picture review", "page"},
       {"key 27", "picture menu", "fade in"}},
      {3,
       {"key 13", "clear 00", "snapshot", "fade out", "palette", "picture second review", "page"},
       {"key 27", "picture menu", "fade in"}},
      {4,
       {"key 13", "snapshot", "fade out", "clear 00", "picture article backdrop", "palette",
        "page"},
       {"key 27", "picture menu", "fade in"}},
      {5,
       {"key 13", "snapshot", "fade out", "clear 00", "palette", "picture article backdrop",
        "page"},
       {"key 27", "picture menu"}},
      {6, {"key 13", "clear 00", "page"}, {"key 27", "picture menu"}},
      {8,
       {"key 13", "snapshot", "fade out", "palette", "clear 00", "picture article backdrop",
        "page"},
       {"key 27", "picture menu", "fade in"}},
      {10,
       {"key 13", "snapshot", "fade out", "clear 00", "palette", "page"},
       {"key 27", "mode 13", "fade in", "palette", "picture menu"}},
  };
  for (const auto& c : cases) {
    ReaderRun run(c.entry);
    EXPECT_TRUE(run.outcome.program_ended) << c.entry;
    const uint64_t esc = run.opened_at + 3000;
    EXPECT_EQ(run.Steps(run.opened_at, esc - 1), c.entry_steps) << "entry " << c.entry;
    EXPECT_EQ(run.Steps(esc, esc + 1100), c.exit_steps) << "entry " << c.entry;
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
  for (uint64_t t = run.opened_at + 1500; t <= run.opened_at + 2200; t += 100) {
    const std::string arrow = t < run.opened_at + 1900 ? "key 80" : "key 72";
    EXPECT_EQ(run.Steps(t, t + 99), (std::vector<std::string>{"key 0", arrow, "clear 00",
                                                              "picture article backdrop", "page"}))
        << "at " << t - run.opened_at << " ms";
  }
}

TEST(Readers, OnePageReadersIgnoreUpAndDownAndEveryOtherKey) {
  // Every key is read, and nothing is drawn until Esc.
  ReaderRun run(6,
                "at 100 key Down\nat 200 key Up\nat 300 key Enter\nat 400 key Space\n"
                "at 500 key x\nat 600 key Left\nat 700 key Right\nat 1000 key Esc");
  EXPECT_EQ(run.Steps(run.opened_at + 1, run.opened_at + 999),
            (std::vector<std::string>{"key 0", "key 80", "key 0", "key 72", "key 13", "key 32",
                                      "key 120", "key 0", "key 75", "key 0", "key 77"}));
  EXPECT_EQ(run.Steps(run.opened_at + 1000, run.opened_at + 1000),
            (std::vector<std::string>{"key 27", "picture menu"}));
}

TEST(Readers, EscFromAMiddlePageAndTheNextReaderStartsOnPageOne) {
  // Leave the welcome on its last page; the rumours then open on page 1 and
  // Down shows their page 2.
  ReaderRun run(1, "at 1500 key Down\nat 1600 key Down\nat 2000 key Esc",
                "at 6000 key Down\nat 6010 key Down\nat 6020 key Down\nat 6030 key Down\n"
                "at 6040 key Down\nat 6050 key Down\nat 6060 key Down\nat 6100 key Enter\n"
                "at 9000 key Down\nat 9500 key Esc\nat 12000 key c\n");
  std::string first_rumour_text, after_down_text;
  for (const TraceEvent& event : run.machine->Events("text 1,1")) {
    if (event.ms > 6100 && event.ms < 9000 && first_rumour_text.empty()) {
      first_rumour_text = event.Arg(2);
    }
    if (event.ms >= 9000 && event.ms < 9500 && after_down_text.empty()) {
      after_down_text = event.Arg(2);
    }
  }
  EXPECT_EQ(first_rumour_text, RumourColumnText[0].lines[0].pieces[0].text);
  EXPECT_EQ(after_down_text, RumourColumnText[1].lines[0].pieces[0].text);
  EXPECT_TRUE(run.outcome.program_ended);
}

TEST(Readers, FadingReadersNeverDrawTheirFirstPageInTheDark) {
  for (const int entry : {1, 2, 4, 8, 10}) {
    ReaderRun run(entry);
    // At the first text of the page, DAC entries 0..63 hold the menu palette.
    bool last_load_whole = false;  // the whole palette, not a fade step
    for (const TraceEvent& event : run.machine->Events()) {
      if (event.ms < run.opened_at) continue;
      if (event.Matches("dac-load")) last_load_whole = event.Matches("dac-load 0 256");
      if (event.Matches("text")) break;
    }
    EXPECT_TRUE(last_load_whole) << entry;
  }
}

}  // namespace
