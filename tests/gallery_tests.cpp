// The ANSI gallery: its steps, its raw key waits, typed-ahead keys.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gallery/ansi_screen.h"
#include "pc/cp437.h"
#include "test_machine.h"

namespace {

constexpr uint64_t kOpened = 1620 + 60 + 50;  // six Downs, then Enter

std::string Script(const std::string& extra) {
  std::ostringstream script;
  script << "at 1100 type 2\n";
  for (int i = 1; i <= 6; ++i) script << "at " << 1620 + 10 * i << " key Down\n";
  script << "at " << kOpened << " key Enter\n" << extra;
  return script.str();
}

size_t LinesSent(const AnsiScreen& screen) { return screen.size() * 2; }

// The gallery's events after its opening, condensed.
std::vector<std::string> Steps(const TestMachine& machine) {
  std::vector<std::string> steps;
  int loads = 0;
  size_t stdout_writes = 0;
  bool opened = false;
  for (const std::string& line : machine.trace()) {
    const std::string event = TestMachine::EventOf(line);
    if (!opened) {  // up to the Enter that opened the gallery
      opened = TestMachine::TimeOf(line) >= kOpened && event == "key 13";
      continue;
    }
    if (event.rfind("stdout", 0) != 0 && stdout_writes > 0) {
      steps.push_back("screen " + std::to_string(stdout_writes));
      stdout_writes = 0;
    }
    if (event.rfind("dac-read 0 64", 0) == 0) {
      steps.push_back("snapshot");
    } else if (event.rfind("dac-load 0 64 ", 0) == 0) {
      if (++loads == 26) {
        steps.push_back("fade");
        loads = 0;
      }
    } else if (event.rfind("dac-load 0 256", 0) == 0) {
      steps.push_back("palette");
    } else if (event.rfind("stdout", 0) == 0) {
      ++stdout_writes;
    } else if (event.rfind("mode", 0) == 0 || event.rfind("key", 0) == 0 ||
               event.rfind("picture", 0) == 0 || event.rfind("exit", 0) == 0) {
      steps.push_back(event.rfind("picture", 0) == 0 ? "picture" : event);
      if (event.rfind("exit", 0) == 0) break;
    }
  }
  return steps;
}

TEST(AnsiGallery, StepsInOrderWithARawKeyWaitAfterEachScreen) {
  TestMachine machine(TestMachineOptions{
      .script = Script("at 5000 key x\nat 6000 key Esc\nat 7000 key Space\nat 12000 key c")});
  machine.Run();
  const std::vector<std::string> expected = {
      "snapshot", "fade", "mode 03",
      "screen " + std::to_string(LinesSent(AnsiScreen1)), "key 120",
      "screen " + std::to_string(LinesSent(AnsiScreen2)), "key 27",
      "screen " + std::to_string(LinesSent(AnsiScreen3)), "key 32",
      "mode 13", "palette", "picture", "fade", "key 99", "exit 0"};
  EXPECT_EQ(Steps(machine), expected);
}

TEST(AnsiGallery, KeysTypedAheadEndTheWaitsAtOnce) {
  // Three keys typed during the fade-out: the screens follow one another.
  TestMachine machine(TestMachineOptions{
      .script = Script("at 1800 key a\nat 1810 key b\nat 1820 key c\nat 9000 key c")});
  machine.Run();
  uint64_t first_screen = 0, menu_back = 0;
  for (const std::string& line : machine.trace()) {
    const std::string event = TestMachine::EventOf(line);
    if (event == "mode 03") first_screen = TestMachine::TimeOf(line);
    if (event == "mode 13" && first_screen) menu_back = TestMachine::TimeOf(line);
  }
  EXPECT_EQ(menu_back, first_screen);  // no time passed between the screens
}

TEST(AnsiGallery, AnExtendedKeyLeavesItsScanCode) {
  // Down after the first screen: its 0 ends the first wait, its scan code the
  // second, as soon as screen 2 is written.
  {
    TestMachine machine(TestMachineOptions{
        .script = Script("at 5000 key Down\nat 7000 key Space\nat 12000 key c")});
    machine.Run();
    const auto steps = Steps(machine);
    const std::vector<std::string> keys = {"key 0", "key 80", "key 32"};
    std::vector<std::string> read;
    for (const auto& step : steps) {
      if (step.rfind("key", 0) == 0) read.push_back(step);
    }
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + 3), keys);
  }
  // Down after the last screen: the menu reads 80, "P", and the issue ends.
  {
    TestMachine machine(TestMachineOptions{
        .script = Script("at 5000 key Space\nat 5100 key Space\nat 5200 key Down")});
    const auto outcome = machine.Run();
    EXPECT_TRUE(outcome.program_ended);
    EXPECT_EQ(outcome.exit_status, 0);
    const auto steps = Steps(machine);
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
      .script = Script("at 5000 key a\nat 6000 key b\nat 7000 key d\nat 12000 key c"),
      .trace_observer = [&](const std::string& line) {
        const std::string event = TestMachine::EventOf(line);
        if (running && running->machine().vga.mode() == 0x03 && event.rfind("key ", 0) == 0) {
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
