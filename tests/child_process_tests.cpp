// Child programs started as DOS started them: the file itself, the
// environment, the command line as one argument.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "host/child_process.h"
#include "host/headless/headless_machine.h"
#include "host/process_setup.h"
#include "host/trace_file.h"

namespace {

namespace fs = std::filesystem;

// Runs real child programs out of a directory of shell scripts that belongs to the test alone.
class ChildProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs that happen at the same time, and the tests
    // within a run, from sharing files.
    directory_ = fs::temp_directory_path() /
                 ("tessaron-child-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  // A script left without execute permission lets a test see a file that exists but cannot run.
  void Script(const std::string& name, const std::string& body, bool executable = true) {
    std::ofstream(directory_ / name) << "#!/bin/sh\n" << body;
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(directory_ / name, executable ? fs::perms::owner_all : readable);
  }
  std::string Read(const std::string& name) {
    std::stringstream text;
    text << std::ifstream(directory_ / name).rdbuf();
    return text.str();
  }

  fs::path directory_;
};

// Gives the wait callbacks and the polling loops a short pause, so they do not spin.
void Idle() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// A process that exists and has not ended (a zombie has ended: nobody may
// be left to reap it where the test runs).
bool Alive(pid_t pid) {
  // The name field in stat is in parentheses and may hold spaces or ')'. The state letter
  // therefore comes two characters after the last ')'.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  const size_t after_name = text.rfind(')');
  // Z (zombie) and X (dead) count as ended. A process that is missing or whose stat cannot be read
  // also counts as ended.
  return after_name != std::string::npos && after_name + 2 < text.size() &&
         text[after_name + 2] != 'Z' && text[after_name + 2] != 'X';
}

// Polls every millisecond, and gives false only if the process is still alive once the limit has
// passed.
bool EndsWithin(pid_t pid, std::chrono::seconds limit) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  while (Alive(pid)) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    Idle();
  }
  return true;
}

// A child that starts a child of its own, writes both process ids to
// "pids" ("CHILD GRANDCHILD") and hangs, ignoring SIGTERM as a hung
// program may.
constexpr const char* kFamily =
    "trap '' TERM\n"
    "sleep 60 &\n"
    "echo \"$$ $!\" > \"$(dirname \"$0\")/pids.new\"\n"
    "mv \"$(dirname \"$0\")/pids.new\" \"$(dirname \"$0\")/pids\"\n"
    "while :; do sleep 1; done\n";

// The file is named Intro.Exe but asked for as intro.exe, so the lookup must ignore case. The
// command line " " must arrive as the single argument $1, which makes $# equal 1. The exit code
// must come back as 3.
TEST_F(ChildProcess, RunsTheFileWithTheCommandLineAndTheEnvironment) {
  Script("Intro.Exe",
         "printf '%s:[%s]:%s' \"$#\" \"$1\" \"$TESSARON_CHILD_TEST\" > \"$(dirname \"$0\")/ran\"\n"
         "sleep 0.2\nexit 3\n");
  ::setenv("TESSARON_CHILD_TEST", "passed on", 1);
  int turns = 0;
  const pc::ChildRun run = host::RunChildProcess(directory_, "intro.exe", " ", [&] {
    ++turns;
    Idle();
  });
  EXPECT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(Read("ran"), "1:[ ]:passed on");
  // The 0.2 s sleep keeps the child running long enough for the callback to run at least once
  // during the wait.
  EXPECT_GT(turns, 0);  // the window was looked after meanwhile
}

TEST_F(ChildProcess, ExtraEnvironmentEntriesReplaceTheirNames) {
  Script(
      "intro.exe",
      "printf '%s|%s' \"$TESSARON_CHILD_TEST\" \"$TESSARON_WINDOW\" > \"$(dirname \"$0\")/ran\"\n");
  ::setenv("TESSARON_CHILD_TEST", "the magazine's", 1);
  ::setenv("TESSARON_WINDOW", "stale", 1);
  // The extra entry must take the place of the inherited TESSARON_WINDOW=stale, while the other
  // inherited variables pass through.
  const pc::ChildRun run = host::RunChildProcess(directory_, "intro.exe", " ", Idle,
                                                 {"TESSARON_WINDOW=10,20,640,480,windowed"});
  ::unsetenv("TESSARON_WINDOW");
  EXPECT_TRUE(run.started) << run.error;
  EXPECT_EQ(Read("ran"), "the magazine's|10,20,640,480,windowed");
}

TEST_F(ChildProcess, AFileThatCannotRunIsNotStarted) {
  Script("plain.exe", "exit 0\n", false);
  std::ofstream(directory_ / "data.exe") << "not a program";
  fs::permissions(directory_ / "data.exe", fs::perms::owner_all);
  // Each failure must give started false and the error text shown. A name that climbs out of the
  // directory is treated as if the file did not exist.
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"missing.exe", "file not found"},
      {"plain.exe", "Permission denied"},
      {"data.exe", "Exec format error"},
      {"../plain.exe", "file not found"},  // nothing outside the directory
  };
  for (const Case& c : cases) {
    const pc::ChildRun run = host::RunChildProcess(directory_, c.file, " ", Idle);
    EXPECT_FALSE(run.started) << c.file;
    EXPECT_EQ(run.error, c.reason) << c.file;
  }
}

TEST_F(ChildProcess, ClosingTheWindowMeanwhileEndsTheChildAndItsOwnChildren) {
  Script("slow.exe", kFamily);
  pid_t child = 0, grandchild = 0;
  // The callback throws once the pids file can be read, which is how a window closing reaches the
  // wait. RunChildProcess must let the exception out.
  EXPECT_THROW(host::RunChildProcess(directory_, "slow.exe", " ",
                                     [&] {
                                       std::ifstream pids(directory_ / "pids");
                                       if (pids >> child >> grandchild) {
                                         throw std::runtime_error("closed");
                                       }
                                       Idle();
                                     }),
               std::runtime_error);
  // Shows that the ids were read, so the callback threw for the right reason.
  ASSERT_GT(grandchild, 0);
  // Both end (the hung one killed), as a signal takes effect.
  EXPECT_TRUE(EndsWithin(child, std::chrono::seconds(1)));
  EXPECT_TRUE(EndsWithin(grandchild, std::chrono::seconds(1)));
}

TEST_F(ChildProcess, WhatAChildLeftRunningEndsWithIt) {
  // The script leaves a background sleep behind and exits with 4. That sleep must end too, even
  // though its parent has already gone.
  Script("quick.exe", "sleep 60 &\necho $! > \"$(dirname \"$0\")/pids\"\nexit 4\n");
  const pc::ChildRun run = host::RunChildProcess(directory_, "quick.exe", " ", Idle);
  EXPECT_EQ(run.exit_code, 4);
  pid_t grandchild = 0;
  std::ifstream(directory_ / "pids") >> grandchild;
  ASSERT_GT(grandchild, 0);
  EXPECT_TRUE(EndsWithin(grandchild, std::chrono::seconds(1)));
}

// The magazine as a process of its own that runs kFamily as its child and
// reports "magazine" in the pids file's place; `prepare` runs first in it.
pid_t StartMagazine(const fs::path& directory, const std::function<void()>& prepare,
                    const std::function<void()>& while_waiting) {
  // In the forked process, _exit skips the atexit handlers and stdio flushing, so gtest's state is
  // not wound up twice. Exit status 0 means the wait threw (a close), and 1 means it returned.
  const pid_t magazine = fork();
  if (magazine == 0) {
    prepare();
    try {
      host::RunChildProcess(directory, "family.exe", " ", while_waiting);
    } catch (...) {
      _exit(0);
    }
    _exit(1);
  }
  return magazine;
}

// A SIGKILLed magazine runs no code of its own. The child must still end, so that ending cannot
// rest on the magazine's own clean-up.
TEST_F(ChildProcess, TheKernelEndsTheChildWhenTheMagazineIsKilled) {
  Script("family.exe", kFamily);
  const pid_t magazine = StartMagazine(
      directory_, [] {}, Idle);
  ASSERT_GT(magazine, 0);
  pid_t child = 0, grandchild = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits up to 10 s for kFamily to write both ids.
  while (!(std::ifstream(directory_ / "pids") >> child >> grandchild) &&
         std::chrono::steady_clock::now() < give_up) {
    Idle();
  }
  ASSERT_GT(child, 0);
  kill(magazine, SIGKILL);
  // Reaps the magazine, so that it does not stay behind as a zombie of the test.
  waitpid(magazine, nullptr, 0);
  EXPECT_TRUE(EndsWithin(child, std::chrono::seconds(5)));
  kill(grandchild, SIGKILL);  // the child's own children are its business
}

// Atomic because it is set from a signal handler and read in the wait callback.
std::atomic<bool> termination_asked{false};

// Status 0 comes only from the catch in StartMagazine. So the SIGHUP must have set the flag that
// the SIGTERM handler sets, and the wait callback must have thrown.
TEST_F(ChildProcess, AHangUpEndsTheRunAsTerminationDoesChildrenIncluded) {
  Script("family.exe", kFamily);
  const pid_t magazine = StartMagazine(
      directory_,
      [] {
        // What the window host has: termination becomes the window's
        // closing, which the wait sees.
        signal(SIGTERM, [](int) { termination_asked = true; });
        host::PrepareSignals();
      },
      [] {
        if (termination_asked) throw std::runtime_error("closed");
        Idle();
      });
  ASSERT_GT(magazine, 0);
  pid_t child = 0, grandchild = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(std::ifstream(directory_ / "pids") >> child >> grandchild) &&
         std::chrono::steady_clock::now() < give_up) {
    Idle();
  }
  ASSERT_GT(grandchild, 0);
  kill(magazine, SIGHUP);
  int status = 0;
  waitpid(magazine, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(EndsWithin(child, std::chrono::seconds(1)));
  EXPECT_TRUE(EndsWithin(grandchild, std::chrono::seconds(1)));
}

// The child must inherit no descriptor of the magazine, neither the trace file nor one opened with
// plain open(). The child's SigIgn mask must be all zeros, even though the magazine ignores
// SIGPIPE.
TEST_F(ChildProcess, TheChildGetsNoFileOfTheMagazineAndNoIgnoredSignal) {
  host::PrepareSignals();  // SIGPIPE ignored in the magazine
  host::HeadlessMachine headless({}, {});
  const fs::path trace_path = directory_ / "trace-of-the-run";
  host::TraceFile trace(headless.machine(), trace_path.string(), false);
  ASSERT_TRUE(trace.ok());
  // A file opened the plain way, as a library might.
  const fs::path plain_path = directory_ / "opened-without-care";
  const int plain = open(plain_path.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(plain, 0);
  Script("look.exe",
         "cd \"$(dirname \"$0\")\"\n"
         "ls -l /proc/$$/fd/ > fds\n"
         "grep SigIgn /proc/$$/status > ignored\n");
  const pc::ChildRun run = host::RunChildProcess(directory_, "look.exe", " ", Idle);
  // Closes the file and puts SIGPIPE back to its default, so that the rest of the test run is
  // unaffected.
  close(plain);
  signal(SIGPIPE, SIG_DFL);
  EXPECT_TRUE(run.started) << run.error;
  const std::string fds = Read("fds");
  EXPECT_EQ(fds.find("trace-of-the-run"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("opened-without-care"), std::string::npos) << fds;
  EXPECT_EQ(Read("ignored"), "SigIgn:\t0000000000000000\n");
}

// A link inside the directory that points to a program beside it runs, even when asked for as
// INTRO.EXE. A link to a program in a subdirectory is refused with "file not found".
TEST_F(ChildProcess, ALinkRunsOnlyAProgramOfTheDirectory) {
  Script("real.exe", "echo ran > \"$(dirname \"$0\")/ran\"\n");
  fs::create_symlink("real.exe", directory_ / "intro.exe");
  EXPECT_EQ(host::RunChildProcess(directory_, "INTRO.EXE", " ", Idle).exit_code, 0);
  EXPECT_EQ(Read("ran"), "ran\n");

  const fs::path elsewhere = directory_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::rename(directory_ / "real.exe", elsewhere / "real.exe");
  fs::remove(directory_ / "intro.exe");
  fs::create_symlink("elsewhere/real.exe", directory_ / "intro.exe");
  const pc::ChildRun run = host::RunChildProcess(directory_, "intro.exe", " ", Idle);
  EXPECT_FALSE(run.started);
  EXPECT_EQ(run.error, "file not found");
}

}  // namespace
