// A real child process, as the window host runs the intro.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "host/child_process.h"
#include "test_machine.h"

namespace {

void WriteScript(const std::filesystem::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  chmod(path.c_str(), 0755);
}

TEST(ChildProcess, StartsTheFileWithItsCommandLineAndWaitsForItsEnd) {
  TestMachine machine;
  const auto dir = machine.directory();
  const auto log = dir / "argv.txt";
  WriteScript(dir / "INTRO.EXE", "printf '%s|%s|%s' \"$#\" \"$1\" \"$(basename \"$0\")\" > '" +
                                     log.string() + "'\nsleep 0.2\nexit 5\n");
  int waits = 0;
  const pc::ChildRun run = host::RunChildProcess(dir, "intro.exe", " ", [&] { ++waits; });
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exit_code, 5);
  EXPECT_GT(waits, 5);  // the parent kept its window alive while it waited
  std::ifstream in(log);
  std::string seen;
  std::getline(in, seen);
  EXPECT_EQ(seen, "1| |INTRO.EXE");
}

TEST(ChildProcess, MissingOrUnrunnableFilesDoNotStart) {
  TestMachine machine;
  const auto dir = machine.directory();
  EXPECT_FALSE(host::RunChildProcess(dir, "intro.exe", " ", {}).started);
  std::ofstream(dir / "intro.exe") << "not a program";  // no execute permission
  const pc::ChildRun run = host::RunChildProcess(dir, "intro.exe", " ", {});
  EXPECT_FALSE(run.started);
  EXPECT_FALSE(run.error.empty());
  EXPECT_FALSE(host::RunChildProcess(dir, "../intro.exe", " ", {}).started);
}

}  // namespace

namespace {

TEST(ChildProcess, AnAbandonedWaitEndsTheChild) {
  TestMachine machine;
  const auto dir = machine.directory();
  WriteScript(dir / "intro.exe", "exec sleep 30\n");
  const auto start = std::chrono::steady_clock::now();
  int waits = 0;
  EXPECT_THROW(host::RunChildProcess(dir, "intro.exe", " ",
                                     [&] {
                                       if (++waits == 3) throw pc::HostStop{0, "closed"};
                                     }),
               pc::HostStop);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
