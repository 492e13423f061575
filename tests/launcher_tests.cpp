// The intro launcher in virtual time, with the headless host's child runner.
#include <gtest/gtest.h>

#include <sstream>

#include "test_machine.h"

namespace {

constexpr uint64_t kOpened = 1620 + 90 + 50;  // eight Downs, then Enter

std::string Script(const std::string& extra) {
  std::ostringstream script;
  script << "at 1100 type 2\n";
  for (int i = 1; i <= 8; ++i) script << "at " << 1620 + 10 * i << " key Down\n";
  script << "at " << kOpened << " key Enter\n" << extra;
  return script.str();
}

// The launcher's events in order, condensed: fades, waits, the child.
std::vector<std::string> Steps(const TestMachine& machine) {
  std::vector<std::string> steps;
  int loads = 0;
  bool snapshot = false;
  for (const std::string& line : machine.trace()) {
    if (TestMachine::TimeOf(line) < kOpened) continue;
    const std::string event = TestMachine::EventOf(line);
    if (event.rfind("dac-read", 0) == 0) {
      snapshot = true;
    } else if (event.rfind("dac-load 0 64 ", 0) == 0) {
      if (++loads == 26) {
        steps.push_back(snapshot ? "fade out" : "fade (no snapshot)");
        loads = 0;
        snapshot = false;
      }
    } else if (event.rfind("dac-load 0 256", 0) == 0) {
      steps.push_back("palette");
    } else if (event.rfind("text", 0) == 0 && event.find("\\x0d") == std::string::npos) {
      steps.push_back(event.substr(event.find(' ', 5) + 1));
    } else if (event.rfind("wait 2000", 0) == 0 || event.rfind("picture", 0) == 0 ||
               event.rfind("vectors", 0) == 0 || event.rfind("child", 0) == 0 ||
               event == "clear 00") {
      steps.push_back(event.rfind("picture", 0) == 0 ? "picture" : event);
    } else if (event.rfind("exit", 0) == 0) {
      break;
    }
  }
  return steps;
}

std::vector<std::string> Expected(const std::string& child) {
  return {"clear 00",
          "89 \"IF YOU ENCOUNTER ANY PROBS\"",
          "89 \"WITH THIS ARTCILE, SIMPLY RUN\"",
          "89 \"INTRO.EXE FROM DOS.\"",
          "89 \"Nib of Halcyon Dusk\"",
          "wait 2000",
          "fade out",
          "vectors dos",
          child,
          "vectors program",
          "fade (no snapshot)",  // a fade-out from the same snapshot
          "palette",
          "picture",
          "fade (no snapshot)"};  // the fade-in
}

TEST(IntroLauncher, StepsWithAChildThatRuns) {
  TestMachine machine(TestMachineOptions{.script = Script("at 30000 key c"),
                                         .child_run_ms = 25000});
  WriteTestFile(machine.directory() / "INTRO.EXE", "an intro");
  machine.Run();
  EXPECT_EQ(Steps(machine), Expected("child \"intro.exe\" \" \" -> exit 0"));
  // The child ran 25 s of virtual time between the two vector swaps.
  uint64_t started = 0, ended = 0;
  for (const std::string& line : machine.trace()) {
    if (TestMachine::EventOf(line) == "vectors dos") started = TestMachine::TimeOf(line);
    if (TestMachine::EventOf(line) == "vectors program") ended = TestMachine::TimeOf(line);
  }
  EXPECT_EQ(ended - started, 25000u);
}

TEST(IntroLauncher, AMissingOrFailingIntroComesBackAtOnce) {
  {
    TestMachine machine(TestMachineOptions{.script = Script("at 9000 key c")});
    machine.Run();
    EXPECT_EQ(Steps(machine), Expected("child \"intro.exe\" \" \" -> not started file not found"));
  }
  {
    TestMachine machine(TestMachineOptions{.script = Script("at 9000 key c"),
                                           .child_run_ms = 100, .child_exit_code = 3});
    WriteTestFile(machine.directory() / "intro.exe", "a broken intro");
    machine.Run();
    EXPECT_EQ(Steps(machine), Expected("child \"intro.exe\" \" \" -> exit 3"));
    EXPECT_EQ(machine.machine().vga.mode(), 0x13);
  }
}

TEST(IntroLauncher, KeysTypedDuringTheNoticeAreLeftPending) {
  // "p" typed while the notice stands is not read by the launcher; the menu
  // takes it on its first frame after the launcher returns.
  TestMachine machine(TestMachineOptions{.script = Script("at " + std::to_string(kOpened + 500) +
                                                          " key p")});
  const auto outcome = machine.Run();
  EXPECT_TRUE(outcome.program_ended);
  const auto keys = machine.Events("key ");
  ASSERT_FALSE(keys.empty());
  uint64_t child = 0;
  for (const std::string& line : machine.Events("child")) child = TestMachine::TimeOf(line);
  EXPECT_GT(TestMachine::TimeOf(keys.back()), child);
}

}  // namespace
