// The DOS console: the run-time's whole-number input with its error 106.
#include <gtest/gtest.h>

#include "pc/platform.h"
#include "pc/program_exit.h"
#include "test_machine.h"

namespace {

// One scripted input and what reading it should give: error outcomes are folded into negative
// numbers below -1000, so they can never clash with a value in the accepted range -32768 to 32767.
struct NumberCase {
  const char* script;
  int expected;  // the value, or -1000 - error number
};

TEST(ReadWholeNumber, RepliesAsTheRunTimeReadThem) {
  // Each "type" step ends its line, so "7x" is read and rejected before the backspaces arrive;
  // only the last case, typed key by key, edits the line before Enter and reads 7. 32768 is one
  // past the largest accepted value.
  const NumberCase cases[] = {
      {"at 0 type 1", 1},
      {"at 0 type 2", 2},
      {"at 0 type -1", -1},
      {"at 0 type +20", 20},
      {"at 0 type   1 2", 1},              // leading blanks skipped, the rest discarded
      {"at 0 key Enter\nat 5 type 3", 3},  // an empty line reads on
      {"at 0 type 32767", 32767},
      {"at 0 type -32768", -32768},
      {"at 0 type one", -1106},
      {"at 0 type 1a", -1106},
      {"at 0 type -", -1106},
      {"at 0 type 32768", -1106},
      {"at 0 type 7x\nat 0 key Backspace\nat 0 key Backspace\nat 0 type 4", -1106},
      {"at 0 key 7\nat 0 key x\nat 0 key Backspace\nat 0 key Enter", 7},
  };
  for (const NumberCase& c : cases) {
    TestMachine machine(TestMachineOptions{.script = c.script});
    machine.Attach();
    int result = 0;
    try {
      // Bad input ends the program through pc::ProgramExit, so the catch turns exit code 106 into
      // -1106 for the comparison.
      result = ReadWholeNumber(0x0F);
    } catch (const pc::ProgramExit& exit) {
      result = -1000 - exit.exit_code;
    }
    EXPECT_EQ(result, c.expected) << c.script;
    // Error 106 must also leave exactly one trace event and a message at the start of some text
    // row; rfind with position 0 is a prefix test.
    if (c.expected == -1106) {
      EXPECT_EQ(machine.Events("runtime-error 106").size(), 1u);
      bool reported = false;
      for (int row = 0; row < 25; ++row) {
        reported |= machine.TextRow(row).rfind("Runtime error 106", 0) == 0;
      }
      EXPECT_TRUE(reported) << c.script;
    }
  }
}

TEST(ReadWholeNumber, EchoesWhatIsTypedAtTheCursor) {
  TestMachine machine(TestMachineOptions{.script = "at 0 type  42"});
  machine.Attach();
  // The cursor starts at column 0, row 3. The echoed " 42" keeps its leading blank, so column 1
  // holds the '4' in attribute 0x0F, and Enter moves the cursor down to row 4.
  SetBiosCursor(0, 3);
  EXPECT_EQ(ReadWholeNumber(0x0F), 42);
  EXPECT_EQ(machine.TextRow(3), " 42");
  EXPECT_EQ(machine.machine().vga.CellAt(1, 3).attribute, 0x0F);
  EXPECT_EQ(machine.machine().vga.cursor_row(), 4);
}

TEST(ReadWholeNumber, AScriptThatEndsWhileWaitingStopsTheRun) {
  // The script presses 5 but never Enter, so the read is still waiting when the script runs out
  // and must stop the run by throwing.
  TestMachine machine(TestMachineOptions{.script = "at 0 key 5"});
  machine.Attach();
  EXPECT_THROW(ReadWholeNumber(0x07), pc::HostStop);
}

}  // namespace
