// Child programs started as DOS started them: the file itself, the
// environment, the command line as one argument.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "host/child_process.h"

namespace {

namespace fs = std::filesystem;

class ChildProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("tessaron-child-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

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

void Idle() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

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
  EXPECT_GT(turns, 0);  // the window was looked after meanwhile
}

TEST_F(ChildProcess, AFileThatCannotRunIsNotStarted) {
  Script("plain.exe", "exit 0\n", false);
  std::ofstream(directory_ / "data.exe") << "not a program";
  fs::permissions(directory_ / "data.exe", fs::perms::owner_all);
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

TEST_F(ChildProcess, ClosingTheWindowMeanwhileEndsTheChild) {
  Script("slow.exe", "exec sleep 30\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(host::RunChildProcess(directory_, "slow.exe", " ",
                                     [] { throw std::runtime_error("closed"); }),
               std::runtime_error);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
