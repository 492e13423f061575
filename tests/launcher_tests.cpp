// The intro launcher in virtual time, with the headless host's child runner.
#include <gtest/gtest.h>

#include "test_machine.h"
#include "trace_steps.h"

namespace {

constexpr int kLauncherEntry = 9;

// Opens the launcher from the menu, then runs `extra` (times from 0).
Script LauncherScript(const std::string& extra) {
  Script script;
  script.ReplyDevice().OpenEntry(kLauncherEntry).After(0, extra);
  return script;
}

// The run's steps from the Enter that opened the launcher.
std::vector<std::string> Steps(const TestMachine& machine, const Script& script) {
  return TraceSteps(machine.Events(), script.opened_ms());
}

std::vector<std::string> Expected(const std::string& child) {
  return {"key 13",    "clear 00",
          "page",  // the notice, see NoticeLines
          "wait 2000", "snapshot",     "fade out", "vectors dos", child, "vectors program",
          "fade out",  // from the same snapshot: none is read again
          "palette",   "picture menu", "fade in",
          "key 99",  // back in the menu, "c" ends the issue
          "exit 0"};
}

// The notice's lines as written: attribute and text.
std::vector<std::string> NoticeLines(const TestMachine& machine, const Script& script) {
  std::vector<std::string> lines;
  for (const TraceEvent& event : machine.Events("text")) {
    if (event.ms >= script.opened_ms() && event.Arg(2).find('\r') == std::string::npos) {
      lines.push_back(event.Arg(1) + " " + event.Arg(2));
    }
  }
  return lines;
}

const std::vector<std::string> kNotice = {"89 IF YOU ENCOUNTER ANY PROBS",
                                          "89 WITH THIS ARTCILE, SIMPLY RUN",
                                          "89 INTRO.EXE FROM DOS.", "89 Nib of Halcyon Dusk"};

TEST(IntroLauncher, StepsWithAChildThatRuns) {
  const Script script = LauncherScript("at 30000 key c");
  TestMachine machine(TestMachineOptions{.script = script, .child_run_ms = 25000});
  WriteTestFile(machine.directory() / "INTRO.EXE", "an intro");
  machine.Run();
  EXPECT_EQ(Steps(machine, script), Expected("child \"intro.exe\" \" \" -> exit 0"));
  EXPECT_EQ(NoticeLines(machine, script), kNotice);
  // The child ran 25 s of virtual time between the two vector swaps.
  const auto started = machine.Events("vectors dos");
  const auto ended = machine.Events("vectors program");
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].ms - started[0].ms, 25000u);
}

TEST(IntroLauncher, AMissingOrFailingIntroComesBackAtOnce) {
  const Script script = LauncherScript("at 9000 key c");
  {
    TestMachine machine(TestMachineOptions{.script = script});
    machine.Run();
    EXPECT_EQ(Steps(machine, script),
              Expected("child \"intro.exe\" \" \" -> not started file not found"));
    EXPECT_EQ(NoticeLines(machine, script), kNotice);
  }
  {
    TestMachine machine(
        TestMachineOptions{.script = script, .child_run_ms = 100, .child_exit_code = 3});
    WriteTestFile(machine.directory() / "intro.exe", "a broken intro");
    machine.Run();
    EXPECT_EQ(Steps(machine, script), Expected("child \"intro.exe\" \" \" -> exit 3"));
    EXPECT_EQ(machine.machine().vga.mode(), 0x13);
  }
}

TEST(IntroLauncher, KeysTypedDuringTheNoticeAreLeftPending) {
  // "p" typed while the notice stands is not read by the launcher; the menu
  // takes it on its first frame after the launcher returns.
  Script script = LauncherScript("");
  script.KeyAt(script.opened_ms() + 500, "p");
  TestMachine machine(TestMachineOptions{.script = script});
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  const auto keys = machine.Events("key");
  const auto child = machine.Events("child");
  ASSERT_FALSE(keys.empty());
  ASSERT_EQ(child.size(), 1u);
  EXPECT_GT(keys.back().ms, child[0].ms);
}

}  // namespace
