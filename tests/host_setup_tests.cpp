// What the host settles before a run: the issue's directory and the machine
// the command line describes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/issue_directory.h"
#include "host/options.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own root under the temporary directory, named by the process id and the test
// name, with bin standing for the program's directory and share/tessaron for the installed data
// beside it.
class IssueDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("tessaron-issue-dir-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "share" / "tessaron");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Creates a one-byte file at a path relative to root_.
  void Touch(const fs::path& path) { std::ofstream(root_ / path) << "x"; }

  fs::path root_;
};

TEST_F(IssueDirectory, BesideTheProgramFirstThenTheInstalledShare) {
  // Installed: nothing beside the program, the files in ../share/tessaron.
  Touch("share/tessaron/MUSIC.mod");
  // The lookup is given the program's directory; with the issue's file only in share/tessaron,
  // that directory is the answer.
  EXPECT_EQ(host::FindIssueDirectory(root_ / "bin"), root_ / "share" / "tessaron");
  // The build tree or a copied folder: the files beside the program win,
  // found as DOS found them, whatever their letter case.
  Touch("bin/intro.EXE");
  // An issue file in bin, even in upper case, makes bin win over the share.
  EXPECT_EQ(host::FindIssueDirectory(root_ / "bin"), root_ / "bin");
}

TEST_F(IssueDirectory, WithoutTheFilesItIsTheProgramsOwnDirectory) {
  Touch("share/tessaron/readme.txt");  // a directory without the issue's files
  // A share holding only files that are not the issue's does not count, so the program's own
  // directory is returned.
  EXPECT_EQ(host::FindIssueDirectory(root_ / "bin"), root_ / "bin");
}

TEST_F(IssueDirectory, AChosenDirectoryMustBeOne) {
  std::string error;
  EXPECT_EQ(host::IssueDirectory((root_ / "share").string(), error), root_ / "share");
  Touch("file");
  // A path that exists but is a file gives an empty result and sets error.
  EXPECT_FALSE(host::IssueDirectory((root_ / "file").string(), error));
  EXPECT_EQ(error, "--issue-dir " + (root_ / "file").string() + ": not a directory");
}

// Puts the program name in argv[0]; words is a by-value copy, so the char pointers into it stay
// valid through ParseOptions.
host::Options Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "tessaron");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return host::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, TheCardAnsweringLateIsStillACard) {
  struct Case {
    std::vector<std::string> words;
    std::optional<bool> card;
    int reads;
  };
  // Giving --sb-answer-after turns the card on and sets the read count; with neither flag
  // sound_blaster stays unset and the count is 1.
  const Case cases[] = {
      {{}, std::nullopt, 1},  // each host picks its default
      {{"--sb-answer-after", "50"}, true, 50},
      {{"--sb-answer-after", "50", "--soundblaster"}, true, 50},
      {{"--no-soundblaster"}, false, 1},
  };
  for (const Case& c : cases) {
    const host::Options options = Parse(c.words);
    EXPECT_EQ(options.sound_blaster, c.card) << testing::PrintToString(c.words);
    EXPECT_EQ(options.sound_blaster_reads, c.reads) << testing::PrintToString(c.words);
  }
  for (const auto& words :
       {std::vector<std::string>{"--no-soundblaster", "--sb-answer-after", "5"},
        std::vector<std::string>{"--sb-answer-after", "5", "--no-soundblaster"}}) {
    // Asking for no card while also giving an answer delay is refused in either order.
    EXPECT_THROW(Parse(words), std::runtime_error);
  }
}

TEST(Options, HelpStatesTheDefaults) {
  const std::string usage = host::kUsage;
  for (const char* words : {"the window has the card when an audio", "a headless run has none",
                            "implies", "--issue-dir DIR", "../share/tessaron"}) {
    EXPECT_NE(usage.find(words), std::string::npos) << words;
  }
}

}  // namespace
