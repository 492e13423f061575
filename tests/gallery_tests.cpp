// The ANSI gallery: its steps, its raw key waits, typed-ahead keys.
#include <gtest/gtest.h>

#include <fstream>

#include "gallery/ansi_screen.h"
#include "pc/cp437.h"
#include "test_machine.h"
#include "trace_steps.h"

namespace {

constexpr int kGalleryEntry = 7;

// Opens the gallery from the menu, then runs `extra` (times from 0).
Script GalleryScript(const std::string& extra) {
  Script script;
  script.ReplyDevice().OpenEntry(kGalleryEntry).After(0, extra);
  return script;
}

size_t LinesSent(const AnsiScreen& screen) { return screen.size() * 2; }

// The run's steps from the Enter that opened the gallery.
std::vector<std::string> Steps(const TestMachine& machine, const Script& script) {
  return TraceSteps(machine.Events(), script.opened_ms());
}

TEST(AnsiGallery, StepsInOrderWithARawKeyWaitAfterEachScreen) {
  const Script script =
      GalleryScript("at 5000 key x\nat 6000 key Esc\nat 7000 key Space\nat 12000 key c");
  TestMachine machine(TestMachineOptions{.script = script});
  machine.Run();
  const std::vector<std::string> expected = {"key 13",
                                             "snapshot",
                                             "fade out",
                                             "mode 03",
                                             "stdout " + std::to_string(LinesSent(AnsiScreen1)),
                                             "key 120",
                                             "stdout " + std::to_string(LinesSent(AnsiScreen2)),
                                             "key 27",
                                             "stdout " + std::to_string(LinesSent(AnsiScreen3)),
                                             "key 32",
                                             "mode 13",
                                             "palette",
                                             "picture menu",
                                             "fade in",
                                             "key 99",
                                             "exit 0"};
  EXPECT_EQ(Steps(machine, script), expected);
}

TEST(AnsiGallery, KeysTypedAheadEndTheWaitsAtOnce) {
  // Three keys typed during the fade-out: the screens follow one another,
  // with no time between them but the console's drawing.
  const std::string keys = "at 1800 key a\nat 1810 key b\nat 1820 key c\nat 9000 key c";
  TestMachine machine(
      TestMachineOptions{.script = GalleryScript(keys), .console = pc::InstantConsoleTiming()});
  machine.Run();
  const auto first_screen = machine.Events("mode 03");
  const auto menu_back = machine.Events("mode 13");
  ASSERT_EQ(first_screen.size(), 1u);
  ASSERT_EQ(menu_back.size(), 2u);  // the menu's start, and its return
  EXPECT_EQ(menu_back[1].ms, first_screen[0].ms);
  // On the period machine each key read follows its screen's last write at
  // once: the waits end as soon as the drawing does.
  TestMachine period(TestMachineOptions{.script = GalleryScript(keys)});
  period.Run();
  const auto events = period.Events();
  for (size_t i = 1; i < events.size(); ++i) {
    if (events[i].Matches("key") && events[i - 1].Matches("stdout")) {
      EXPECT_LE(events[i].ms - events[i - 1].ms, 5u);  // the last CR LF's cost
    }
  }
}

TEST(AnsiGallery, AnExtendedKeyLeavesItsScanCode) {
  // Down after the first screen: its 0 ends the first wait, its scan code the
  // second, as soon as screen 2 is written.
  {
    const Script script = GalleryScript("at 5000 key Down\nat 7000 key Space\nat 12000 key c");
    TestMachine machine(TestMachineOptions{.script = script});
    machine.Run();
    std::vector<std::string> read;
    for (const auto& step : Steps(machine, script)) {
      if (step.rfind("key ", 0) == 0) read.push_back(step);
    }
    ASSERT_GE(read.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + 4),
              (std::vector<std::string>{"key 13", "key 0", "key 80", "key 32"}));
  }
  // Down after the last screen: the menu reads 80, "P", and the issue ends.
  {
    const Script script = GalleryScript("at 5000 key Space\nat 5100 key Space\nat 5200 key Down");
    TestMachine machine(TestMachineOptions{.script = script});
    const auto outcome = machine.Run();
    EXPECT_TRUE(outcome.program_ended);
    EXPECT_EQ(outcome.exit_status, 0);
    const auto steps = Steps(machine, script);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.back(), "exit 0");
    EXPECT_EQ(machine.machine().vga.mode(), 0x13);
  }
}

// The text screen as the golden files hold it: 25 rows of characters in
// UTF-8, then 25 rows of attributes in hexadecimal.
std::vector<std::string> ScreenDump(const pc::Vga& vga) {
  std::vector<std::string> rows;
  for (int row = 0; row < 25; ++row) {
    std::string characters;
    for (int column = 0; column < 80; ++column) {
      characters += static_cast<char>(vga.CellAt(column, row).character);
    }
    rows.push_back(pc::Cp437ToUtf8(characters));
  }
  for (int row = 0; row < 25; ++row) {
    std::string attributes;
    for (int column = 0; column < 80; ++column) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", vga.CellAt(column, row).attribute);
      attributes += hex;
    }
    rows.push_back(attributes);
  }
  return rows;
}

std::vector<std::string> Golden(int screen) {
  std::ifstream file(std::string(TESSARON_SOURCE_DIR) + "/tests/golden/gallery_screen" +
                     std::to_string(screen) + ".txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("#", 0) != 0) rows.push_back(line);
  }
  return rows;
}

TEST(AnsiGallery, EachScreenLooksAsTheGoldenDumpSays) {
  std::vector<std::vector<std::string>> dumps;
  TestMachine* running = nullptr;
  TestMachine machine(TestMachineOptions{
      .script = GalleryScript("at 5000 key a\nat 6000 key b\nat 7000 key d\nat 12000 key c"),
      .trace_observer = [&](const std::string& line) {
        if (running && running->machine().vga.mode() == 0x03 &&
            ParseTraceLine(line).Matches("key")) {
          dumps.push_back(ScreenDump(running->machine().vga));
        }
      }});
  running = &machine;
  machine.Run();
  ASSERT_EQ(dumps.size(), 3u);
  for (int screen = 1; screen <= 3; ++screen) {
    const auto golden = Golden(screen);
    ASSERT_EQ(golden.size(), 50u) << "tests/golden/gallery_screen" << screen << ".txt";
    for (size_t row = 0; row < 50; ++row) {
      EXPECT_EQ(dumps[screen - 1][row], golden[row]) << "screen " << screen << " row " << row;
    }
  }
  // After the last screen the console is bright white on black, on row 25.
  EXPECT_EQ(machine.machine().console.rendition(), 0x0F);
}

}  // namespace
