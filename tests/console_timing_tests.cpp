// The console takes time: what its work costs, how the machine's clock follows
// it, and standard output redirected to a file as DOS did it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gallery/ansi_screen.h"
#include "host/options.h"
#include "host/standard_output_file.h"
#include "pc/platform.h"
#include "test_machine.h"
#include "trace_steps.h"

namespace {

// Round figures, so that each cost shows on its own in whole milliseconds.
constexpr pc::ConsoleTiming kRoundTiming{1'000'000, 2'000'000, 10'000'000};

struct CostCase {
  const char* what;
  int column;  // where the cursor starts, 1-based
  int row;
  std::string bytes;
  uint64_t ms;  // what the write costs
};

TEST(ConsoleTiming, EachByteGlyphAndScrollCostsItsTime) {
  const CostCase cases[] = {
      {"a glyph: its byte and its drawing", 1, 1, "A", 3},
      {"a sequence: its bytes only", 1, 1, "\x1b[5C", 4},
      {"a rendition draws nothing", 1, 1, "\x1b[1;33m", 7},
      {"CR and LF inside the screen", 10, 5, "\r\n", 2},
      {"LF on row 25 scrolls", 10, 25, "\n", 11},
      {"a glyph in column 80 of row 25 wraps and scrolls", 80, 25, "A", 13},
      {"a clear costs a scroll", 1, 1, "\x1b[2J", 14},
      {"a dropped ESC and the glyph after it", 1, 1, "\x1bx", 4},
  };
  for (const CostCase& c : cases) {
    TestMachine machine(TestMachineOptions{.console = kRoundTiming});
    machine.Attach();
    machine.machine().vga.SetMode(kVideoModeText);
    machine.machine().vga.SetCursor(c.column - 1, c.row - 1);
    ASSERT_TRUE(WriteStandardOutput(c.bytes));
    EXPECT_EQ(machine.machine().NowMs(), c.ms) << c.what;
  }
}

TEST(ConsoleTiming, TheClockFollowsAMillisecondAtATimeAndCarriesTheRest) {
  // The period machine: a glyph costs a tenth of a millisecond.
  std::vector<uint32_t> waits;
  TestMachine machine(
      TestMachineOptions{.wait_observer = [&](uint32_t ms) { waits.push_back(ms); }});
  machine.Attach();
  machine.machine().vga.SetMode(kVideoModeText);
  WriteStandardOutput("A");
  EXPECT_EQ(machine.machine().NowMs(), 0u);
  for (int i = 0; i < 9; ++i) WriteStandardOutput("A");  // ten glyphs in all
  EXPECT_EQ(machine.machine().NowMs(), 1u);
  // A whole row of glyphs: the host is told of each millisecond, not of
  // each byte.
  waits.clear();
  WriteStandardOutput(std::string(80, 'x'));
  EXPECT_EQ(machine.machine().NowMs(), 9u);
  EXPECT_EQ(waits, std::vector<uint32_t>(8, 1));
}

TEST(ConsoleTiming, EachScrollIsShownBeforeItsTimePasses) {
  // 55 lines from row 1: the last 31 scroll, and the wait after each scroll
  // sees the screen moved up.
  std::vector<std::string> top_rows;
  TestMachine* running = nullptr;
  TestMachine machine(TestMachineOptions{
      .wait_observer = [&](uint32_t) { top_rows.push_back(running->TextRow(0)); }});
  running = &machine;
  machine.Attach();
  machine.machine().vga.SetMode(kVideoModeText);
  std::string lines;
  for (int i = 1; i <= 55; ++i) lines += "line " + std::to_string(i) + "\r\n";
  WriteStandardOutput(lines);
  int shown = 0;
  for (int i = 2; i <= 32; ++i) {
    if (std::find(top_rows.begin(), top_rows.end(), "line " + std::to_string(i)) !=
        top_rows.end()) {
      ++shown;
    }
  }
  EXPECT_EQ(shown, 31);
  EXPECT_EQ(machine.TextRow(0), "line 32");
}

TEST(ConsoleTiming, KeysTypedWhileTheConsoleDrawsQueue) {
  TestMachine machine(
      TestMachineOptions{.script = "at 5 key a\nat 9 key b\n", .console = kRoundTiming});
  machine.Attach();
  machine.machine().vga.SetMode(kVideoModeText);
  WriteStandardOutput("ABCD");  // 12 ms
  EXPECT_EQ(machine.machine().NowMs(), 12u);
  ASSERT_TRUE(KeyPending());
  EXPECT_EQ(ReadRawKey(), 'a');
  EXPECT_EQ(ReadRawKey(), 'b');
}

TEST(ConsoleTiming, TheTraceShowsWhenEachWriteBegan) {
  TestMachine machine(TestMachineOptions{.console = kRoundTiming});
  machine.Attach();
  machine.machine().vga.SetMode(kVideoModeText);
  WriteStandardOutput("AB");
  WriteStandardOutput("\x1b[C");
  WaitMs(0);
  const auto events = machine.Events();
  ASSERT_GE(events.size(), 3u);
  const auto last = events.end() - 3;
  EXPECT_EQ(last[0].written, "stdout \"AB\"");
  EXPECT_EQ(last[0].ms, 0u);
  EXPECT_EQ(last[1].ms, 6u);
  EXPECT_EQ(last[2].written, "wait 0");
  EXPECT_EQ(last[2].ms, 9u);
}

TEST(ConsoleTiming, ModemSpeedsChargeTenBitsAByte) {
  EXPECT_EQ(pc::ModemConsoleTiming(2400).byte_ns, 4'166'666u);
  EXPECT_EQ(pc::ModemConsoleTiming(14400).byte_ns, 694'444u);
  TestMachine machine(TestMachineOptions{.console = pc::ModemConsoleTiming(2400)});
  machine.Attach();
  machine.machine().vga.SetMode(kVideoModeText);
  WriteStandardOutput(std::string(240, 'x'));  // 2400 bits: one second
  EXPECT_EQ(machine.machine().NowMs(), 999u);  // the last 0.16 µs still owed
}

// ---- The gallery ------------------------------------------------------------

constexpr int kGalleryEntry = 7;

// The gallery with three keys typed during its fade-out: each screen is
// drawn, and its wait ends at once.
Script TypedAheadGallery() {
  Script script;
  script.ReplyDevice().OpenEntry(kGalleryEntry);
  return script.After(script.opened_ms(), "at 50 key a\nat 60 key b\nat 70 key c\nat 20000 key c");
}

// Per screen, from its first write to the key read that ends its wait.
std::vector<uint64_t> ScreenDurations(const TestMachine& machine) {
  std::vector<uint64_t> durations;
  uint64_t began = 0;
  bool drawing = false;
  for (const TraceEvent& event : machine.Events()) {
    if (event.Matches("stdout") && !drawing) {
      began = event.ms;
      drawing = true;
    } else if (event.Matches("key") && drawing) {
      durations.push_back(event.ms - began);
      drawing = false;
    }
  }
  return durations;
}

TEST(ConsoleTimingGallery, ThePeriodMachineTakesAFewSecondsAndScreenOneScrollsVisibly) {
  // The times at which screen 1's top row changed, seen at the console's
  // waits: once it scrolls, every row it moves up.
  std::vector<uint64_t> top_row_changes;
  std::string top_row;
  int keys_in_text_mode = 0;
  TestMachine* running = nullptr;
  TestMachine machine(
      TestMachineOptions{.script = TypedAheadGallery(),
                         .wait_observer =
                             [&](uint32_t) {
                               if (running->machine().vga.mode() != 0x03 || keys_in_text_mode > 0)
                                 return;
                               const std::string now = running->TextRow(0);
                               if (now != top_row)
                                 top_row_changes.push_back(running->machine().NowMs());
                               top_row = now;
                             },
                         .trace_observer =
                             [&](const std::string& line) {
                               if (running && running->machine().vga.mode() == 0x03 &&
                                   ParseTraceLine(line).Matches("key")) {
                                 ++keys_in_text_mode;
                               }
                             }});
  running = &machine;
  machine.Run();
  const auto durations = ScreenDurations(machine);
  ASSERT_EQ(durations.size(), 3u);
  const uint64_t total = durations[0] + durations[1] + durations[2];
  EXPECT_GE(total, 2000u);
  EXPECT_LE(total, 8000u);
  for (const uint64_t ms : durations) EXPECT_GE(ms, 500u);
  // Screen 1 scrolls 86 rows, each shown on its own and, on average, for at
  // least a frame of the 70 Hz display.
  ASSERT_GE(top_row_changes.size(), 86u);
  const auto scrolls = std::vector<uint64_t>(top_row_changes.end() - 86, top_row_changes.end());
  EXPECT_GE((scrolls.back() - scrolls.front()) / 85, 14u);
}

TEST(ConsoleTimingGallery, InstantRestoresTheConsoleThatTakesNoTime) {
  const Script script = TypedAheadGallery();
  TestMachine instant(TestMachineOptions{.script = script, .console = pc::InstantConsoleTiming()});
  instant.Run();
  EXPECT_EQ(ScreenDurations(instant), (std::vector<uint64_t>{0, 0, 0}));

  // The same events in the same order either way, up to the menu's return
  // (whose frames then follow the clock): only the writes take time.
  TestMachine period(TestMachineOptions{.script = script});
  period.Run();
  auto written = [](const TestMachine& machine) {
    std::vector<std::string> events;
    bool in_gallery = false;
    for (const TraceEvent& event : machine.Events()) {
      events.push_back(event.written);
      if (event.Matches("mode 03")) in_gallery = true;
      if (in_gallery && event.Matches("mode 13")) break;
    }
    return events;
  };
  EXPECT_EQ(written(period), written(instant));
}

// ---- Standard output redirected ----------------------------------------------

// A file in memory that fills up after `capacity` bytes.
class MemoryFile : public pc::OutputFile {
 public:
  explicit MemoryFile(size_t capacity = SIZE_MAX) : capacity_(capacity) {}
  bool Write(std::string_view bytes) override {
    const size_t room = capacity_ - std::min(capacity_, bytes_.size());
    bytes_.append(bytes.substr(0, room));
    return bytes.size() <= room;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  size_t capacity_;
  std::string bytes_;
};

std::string ScreenBytes(const AnsiScreen& screen) {
  std::string bytes;
  for (const std::string_view line : screen) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

bool TextScreenBlank(const pc::Vga& vga) {
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const auto cell = vga.CellAt(column, row);
      if (cell.character != ' ' || cell.attribute != 0x07) return false;
    }
  }
  return true;
}

TEST(StandardOutputRedirected, TheScreensGoToTheFileAndTheScreenStaysBlank) {
  MemoryFile file;
  std::vector<bool> blank_at_key;
  TestMachine* running = nullptr;
  const Script script = TypedAheadGallery();
  TestMachine machine(
      TestMachineOptions{.script = script,
                         .trace_observer =
                             [&](const std::string& line) {
                               if (running && running->machine().vga.mode() == 0x03 &&
                                   ParseTraceLine(line).Matches("key")) {
                                 blank_at_key.push_back(TextScreenBlank(running->machine().vga));
                               }
                             },
                         .standard_output = &file});
  running = &machine;
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(file.bytes(),
            ScreenBytes(AnsiScreen1) + ScreenBytes(AnsiScreen2) + ScreenBytes(AnsiScreen3));
  // The display keeps what the mode switch left; the key waits are as ever.
  EXPECT_EQ(blank_at_key, (std::vector<bool>{true, true, true}));
  const std::vector<std::string> expected = {"key 13",
                                             "snapshot",
                                             "fade out",
                                             "mode 03",
                                             "stdout " + std::to_string(AnsiScreen1.size() * 2),
                                             "key 97",
                                             "stdout " + std::to_string(AnsiScreen2.size() * 2),
                                             "key 98",
                                             "stdout " + std::to_string(AnsiScreen3.size() * 2),
                                             "key 99",
                                             "mode 13",
                                             "palette",
                                             "picture menu",
                                             "fade in",
                                             "key 99",
                                             "exit 0"};
  EXPECT_EQ(TraceSteps(machine.Events(), script.opened_ms()), expected);
  EXPECT_EQ(ScreenDurations(machine), (std::vector<uint64_t>{0, 0, 0}));
}

TEST(StandardOutputRedirected, AFullFileEndsTheProgramWithRunTimeError101) {
  // Room for the first line of screen 1 and its CR, not its LF.
  const size_t room = AnsiScreen1[0].size() + 1;
  MemoryFile file(room);
  TestMachine machine(TestMachineOptions{.script = TypedAheadGallery(), .standard_output = &file});
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  EXPECT_EQ(outcome.exit_status, 101);
  EXPECT_EQ(file.bytes(), std::string(AnsiScreen1[0]) + "\r");
  ASSERT_EQ(machine.Events("runtime-error").size(), 1u);
  EXPECT_EQ(machine.Events().back().written, "exit 101");
  // The message is on the screen, where the reader sees it.
  bool shown = false;
  for (int row = 0; row < 25; ++row) {
    shown = shown || machine.TextRow(row) == "Runtime error 101: disk write error.";
  }
  EXPECT_TRUE(shown);
}

TEST(StandardOutputRedirected, TheHostsFileKeepsWhatWasWrittenAndFailsOnAFullDevice) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "tessaron-stdout-test.ans";
  {
    host::StandardOutputFile file(path.string());
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.Write("\x1b[2Jhello\r\n"));
    EXPECT_TRUE(file.Write(std::string_view("\0\xff", 2)));
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), std::string("\x1b[2Jhello\r\n\0\xff", 13));
  std::filesystem::remove(path);

  if (std::filesystem::exists("/dev/full")) {
    host::StandardOutputFile full("/dev/full");
    ASSERT_TRUE(full.ok());
    EXPECT_FALSE(full.Write("x"));
  }
  EXPECT_FALSE(host::StandardOutputFile("/nonexistent-directory/out.ans").ok());
}

// ---- The command line -------------------------------------------------------------

host::Options Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "tessaron");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return host::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(ConsoleOptions, SpeedsAndRedirection) {
  EXPECT_EQ(Parse({}).console_speed, host::ConsoleSpeed::kPeriod);
  EXPECT_EQ(Parse({"--console-speed", "period"}).console_speed, host::ConsoleSpeed::kPeriod);
  EXPECT_EQ(Parse({"--console-speed", "instant"}).console_speed, host::ConsoleSpeed::kInstant);
  const host::Options modem = Parse({"--console-speed", "14400"});
  EXPECT_EQ(modem.console_speed, host::ConsoleSpeed::kBaud);
  EXPECT_EQ(modem.console_baud, 14400);
  EXPECT_EQ(Parse({"--stdout", "out.ans"}).stdout_file, "out.ans");
  for (const char* wrong : {"fast", "", "-300", "0", "50", "999999", "2400x"}) {
    EXPECT_THROW(Parse({"--console-speed", wrong}), std::runtime_error) << wrong;
  }
  EXPECT_THROW(Parse({"--stdout"}), std::runtime_error);
}

}  // namespace
