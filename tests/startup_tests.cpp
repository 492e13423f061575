// The start-up sequence in virtual time: the console fades, the sound
// question, and every kind of end.
#include <gtest/gtest.h>

#include "pc/vga.h"
#include "test_machine.h"

namespace {

// The console's colours as the start-up snapshot read them.
std::vector<uint8_t> ConsoleSnapshot(const TestMachine& machine) {
  // Only the first "dac-read 0 64" event counts; its third argument holds the colours as hex, 64
  // entries of 3 bytes, which is the 192 bytes the tests expect. No such event gives an empty
  // vector.
  const auto reads = machine.Events("dac-read 0 64");
  return reads.empty() ? std::vector<uint8_t>{} : HexBytes(reads.front().Arg(2));
}

// True when the trace holds `event` exactly as written.
bool TraceHas(const TestMachine& machine, const std::string& event) {
  // The whole event text after the time must be equal, quotes and escapes included; a partial
  // match is not enough.
  for (const TraceEvent& traced : machine.Events()) {
    if (traced.written == event) return true;
  }
  return false;
}

TEST(StartUp, TheConsoleFadesToBlackFirst) {
  // Typing 2 answers the sound question with no sound; the key at 3000 ms has to end the program,
  // since program_ended is asserted.
  TestMachine machine(TestMachineOptions{.script = "at 2000 type 2\nat 3000 key p"});
  const auto outcome = machine.Run();
  ASSERT_TRUE(outcome.program_ended);
  const auto loads = machine.Events("dac-load 0 64");
  // A full fade is 26 loads of entries 0..63.
  ASSERT_GE(loads.size(), 26u);
  const auto console = ConsoleSnapshot(machine);
  ASSERT_EQ(console.size(), 192u);
  EXPECT_EQ(console, std::vector<uint8_t>(pc::DefaultTextPalette().begin(),
                                          pc::DefaultTextPalette().begin() + 192));
  // From the console's colours down to black, darker at every step (the
  // values of each step are the fade's, tested with the fade).
  std::vector<uint8_t> previous = console;
  for (int step = 0; step < 26; ++step) {
    const auto values = HexBytes(loads[step].Arg(2));
    ASSERT_EQ(values.size(), 192u);
    // The first load repeats the snapshot unchanged; only the later loads darken.
    if (step == 0) {
      EXPECT_EQ(values, console);
    }
    // Each byte may stay or fall, never rise, so this checks the direction of the fade and not its
    // exact values.
    for (size_t k = 0; k < 192; ++k) ASSERT_LE(values[k], previous[k]) << "step " << step;
    previous = values;
    // Loads are 20 ms apart from 0, so the 26th is at 500 ms and its 20 ms wait ends at 520 ms,
    // the earliest time text may appear.
    EXPECT_EQ(loads[step].ms, 20u * step);
  }
  EXPECT_EQ(previous, std::vector<uint8_t>(192, 0));
  // Nothing was written before the screen went dark.
  const auto first_text = machine.Events("text");
  ASSERT_FALSE(first_text.empty());
  EXPECT_GE(first_text.front().ms, 520u);
}

TEST(StartUp, WithoutACardThePromptAsksAndTwoRunsTheSilentMenu) {
  TestMachine machine(TestMachineOptions{.script = "at 2000 type 2\nat 3000 key Esc"});
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  EXPECT_EQ(outcome.exit_status, 0);
  // With no card, the probe gives up after 101 unanswered reads and the question is asked.
  EXPECT_EQ(machine.Events("port-read 022a").size(), 101u);
  EXPECT_TRUE(TraceHas(machine, "text 1,1 0f \"1. PC SPEAKER\""));
  EXPECT_TRUE(TraceHas(machine, "text 1,2 0f \"2. NO SOUND\""));
  EXPECT_EQ(machine.Events("player-init").size(), 1u);
  // The player is set up once even with no sound, but nothing is started or stopped.
  EXPECT_TRUE(machine.Events("player-start").empty());  // MUSIC.mod is never opened
  EXPECT_TRUE(machine.Events("player-stop").empty());
  EXPECT_TRUE(TraceHas(machine, "mode 13"));
}

TEST(StartUp, ANonNumberReplyEndsWithRunTimeError106) {
  TestMachine machine(TestMachineOptions{.script = "at 2000 type one"});
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  EXPECT_EQ(outcome.exit_status, 106);
  EXPECT_EQ(machine.Events("runtime-error 106").size(), 1u);
  EXPECT_TRUE(machine.Events("mode").empty());  // no menu was started
  EXPECT_TRUE(machine.Events("player-start").empty());
}

TEST(StartUp, WithACardTheDetectionLineShowsAndAMissingModuleEndsTheProgram) {
  // With no script, the run must end by itself: with a card no question is asked, and the fresh
  // directory holds no module, so player-start reports 1.
  TestMachine machine(TestMachineOptions{.sound_blaster = true});
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(machine.Events("port-read 022a").size(), 1u);
  EXPECT_TRUE(TraceHas(machine, "text 1,1 0f \"Sound Blaster Detected and Utilizied\""));
  EXPECT_TRUE(machine.Events("input").empty());
  EXPECT_TRUE(TraceHas(machine, "player-start 7 10000 0 4 \"MUSIC.mod\" -> 1"));
  EXPECT_TRUE(TraceHas(machine, "text 1,2 0f \"ERROR IN MUSIC FILE\""));
  EXPECT_EQ(machine.TextRow(1), "ERROR IN MUSIC FILE");  // under the detection line
  // The message is made readable: the console's colours fade back in.
  EXPECT_EQ(std::vector<uint8_t>(machine.machine().vga.dac().begin(),
                                 machine.machine().vga.dac().begin() + 192),
            ConsoleSnapshot(machine));
}

TEST(StartUp, ProbeFindsACardThatAnswersOnTheLastRead) {
  // The card answers on read `reads`: 1 and 101 are found within the probe's 101 reads, and 102 is
  // not, so the question then appears as an input event.
  for (const int reads : {1, 101, 102}) {
    TestMachine machine(TestMachineOptions{.script = "at 5000 type 2\nat 6000 key c",
                                           .sound_blaster = true,
                                           .sound_blaster_reads = reads});
    machine.Run();
    const bool found = reads <= 101;
    EXPECT_EQ(machine.Events("port-read 022a").size(), found ? size_t(reads) : 101u) << reads;
    EXPECT_EQ(machine.Events("input").empty(), found) << reads;
    EXPECT_EQ(machine.Events("port-write 0226").size(), 2u);
  }
}

TEST(StartUp, PcSpeakerStartsTheMusicAfterAnEmptyLineAndQuickExitStopsIt) {
  TestMachine machine(TestMachineOptions{.script = "at 2000 type 1\nat 4000 key P"});
  // The file's case differs from the "MUSIC.mod" the player opens, yet the start must report 0.
  WriteTestFile(machine.directory() / "music.MOD", MinimalModule());
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_TRUE(TraceHas(machine, "player-levels 255 255 255 255"));
  EXPECT_TRUE(TraceHas(machine, "player-start 0 10000 0 4 \"MUSIC.mod\" -> 0"));
  const auto events = machine.Events();
  ASSERT_GE(events.size(), 2u);
  // The quick exit stops the player as the very last step before exit 0.
  EXPECT_EQ(events[events.size() - 2].written, "player-stop");
  EXPECT_EQ(events.back().written, "exit 0");
  EXPECT_EQ(machine.machine().vga.mode(), kVideoModeGraphics);  // the menu stays
}

// Two machines built from the same options must give identical traces, times included.
TEST(StartUp, TheSameScriptGivesTheSameTrace) {
  const TestMachineOptions options{.script = "at 1000 type 1\nat 1500 key Down\nat 2500 key c"};
  TestMachine first(options);
  TestMachine second(options);
  first.Run();
  second.Run();
  EXPECT_EQ(first.trace(), second.trace());
}

// The menu waits for input after the script's one answer, so the run stops unended with status 3.
TEST(StartUp, AScriptUsedUpInTheMenuStopsWithStatus3) {
  TestMachine machine(TestMachineOptions{.script = "at 1000 type 2"});
  const auto outcome = machine.Run();
  EXPECT_FALSE(outcome.program_ended);
  EXPECT_EQ(outcome.exit_status, 3);
}

}  // namespace
