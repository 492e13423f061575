// The closing credits: three brightness steps per line, nine waits, the
// fifth line and the music stop only in the music variant.
#include <gtest/gtest.h>

#include "shell/credit_lines.h"
#include "test_machine.h"

namespace {

TEST(Credits, StepsWaitsAndFinalScreenInBothVariants) {
  // Both variants run from one reply device setting: the PC speaker plays the module, and the
  // no-sound reply skips the fifth line and the player stop.
  for (const bool music : {false, true}) {
    TestMachine machine(
        TestMachineOptions{.script = Script()
                                         .ReplyDevice(music ? kReplyPcSpeaker : kReplyNoSound)
                                         .KeyAt(2000, "Esc")
                                         .KeyAt(2100, "Enter")
                                         .KeyAt(2200, "Esc")});
    // The module is written beside the program so that the music variant has a file to start.
    WriteTestFile(machine.directory() / "MUSIC.mod", MinimalModule());
    const auto outcome = machine.Run();
    ASSERT_TRUE(outcome.program_ended);
    EXPECT_EQ(outcome.exit_status, 0);

    // Everything from the mode set on.
    std::vector<TraceEvent> events;
    // start stays 0 until the text mode is set, and from then on every event but key presses is
    // kept, the mode event itself first.
    uint64_t start = 0;
    for (const TraceEvent& event : machine.Events()) {
      if (event.Matches("mode 03")) start = event.ms;
      if (start != 0 && !event.Matches("key")) events.push_back(event);
    }
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1].written, "clear 0f");  // white on black: colour 15 was set last

    std::vector<std::string> waits, attributes;
    for (const TraceEvent& event : events) {
      if (event.Matches("wait")) waits.push_back(event.Arg(0));
      // Text events without a CR LF are the drawings of credit lines, and their second argument is
      // the attribute used.
      if (event.Matches("text") && event.Arg(2).find("\r\n") == std::string::npos) {
        attributes.push_back(event.Arg(1));
      }
    }
    // Three waits per brightness phase: 3 x 200 + 3 x 150 + 3 x 200 = 1650 ms, matching the clock
    // check below.
    EXPECT_EQ(waits, (std::vector<std::string>{"200", "200", "200", "150", "150", "150", "200",
                                               "200", "200"}));
    std::vector<std::string> expected = {"08", "07", "0f", "08", "08", "07",
                                         "07", "0f", "0f", "08", "07", "0f"};
    if (music) expected.push_back("0f");
    EXPECT_EQ(attributes, expected);
    // 3 x 200 + 3 x 150 + 3 x 200 ms after the mode set.
    EXPECT_EQ(machine.machine().NowMs() - start, 1650u);
    // With music, the player stop comes between the last wait and the final event; without it, the
    // last wait is itself next to last.
    if (music) {
      EXPECT_EQ(events[events.size() - 2].written, "player-stop");
      EXPECT_EQ(events[events.size() - 3].written, "wait 200");
    } else {
      EXPECT_TRUE(machine.Events("player-stop").empty());
      EXPECT_EQ(events[events.size() - 2].written, "wait 200");
    }
    for (int row = 0; row < 5; ++row) {
      const bool shown = row < 4 || music;
      // The expected row is the credit line with its trailing blanks cut off; row 4 stays empty
      // without music.
      EXPECT_EQ(
          machine.TextRow(row),
          shown
              ? std::string(CreditLines[row]).substr(0, CreditLines[row].find_last_not_of(' ') + 1)
              : "")
          << row;
      if (shown) {
        EXPECT_EQ(machine.machine().vga.CellAt(20, row).attribute, 0x0F);
      }
    }
    // Row 10 holds no text, so its attribute shows what the clear left behind.
    EXPECT_EQ(machine.machine().vga.CellAt(0, 10).attribute, 0x0F);
    EXPECT_EQ(machine.machine().vga.cursor_row(), music ? 5 : 4);
    EXPECT_EQ(machine.machine().vga.cursor_column(), 0);
    // The keys typed during the credits stayed in the buffer.
    EXPECT_EQ(machine.machine().keyboard.Buffered(), 2u);
  }
}

TEST(Credits, LinesHaveTheirLengths) {
  const size_t lengths[] = {45, 59, 57, 45, 22};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CreditLines[i].size(), lengths[i]) << i;
  // The third line begins with 14 blanks.
  EXPECT_EQ(CreditLines[2].substr(0, 15).find_first_not_of(' '), 14u);
}

}  // namespace
