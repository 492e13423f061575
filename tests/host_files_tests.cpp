// The files a run reads and writes: the issue's files reached only inside
// its directory, outputs that would overwrite inputs refused, and outputs
// that cannot be written (a screenshot, a WAV past its format's limit)
// ending the run as a failure with one clear message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/file_system.h"
#include "host/headless/run_headless.h"
#include "host/options.h"

namespace {

namespace fs = std::filesystem;

class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("tessaron-files-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
    // A headless run finds the issue's files in the current directory.
    previous_ = fs::current_path();
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  struct Result {
    int status;
    std::string errors;
  };
  Result Run(const host::Options& options, uint64_t wav_max_data_bytes = host::kWavMaxDataBytes) {
    ::testing::internal::CaptureStderr();
    const int status = host::RunHeadless(options, wav_max_data_bytes);
    return {status, ::testing::internal::GetCapturedStderr()};
  }
  host::Options Headless(const std::string& script_text) {
    Write(directory_ / "script.txt", script_text);
    host::Options options;
    options.headless = true;
    options.script_file = "script.txt";
    options.issue_directory = ".";  // the test's directory holds the issue's files
    return options;
  }

  fs::path directory_;
  fs::path previous_;
};

TEST_F(HostFiles, TheMusicIsReadThroughALinkOnlyInsideTheDirectory) {
  Write(directory_ / "tune.mod", "inside");
  fs::create_symlink("tune.mod", directory_ / "music.MOD");
  EXPECT_EQ(host::ReadFileBytes(directory_, "MUSIC.mod", 100),
            std::vector<uint8_t>({'i', 'n', 's', 'i', 'd', 'e'}));

  const fs::path issue = directory_ / "issue";
  fs::create_directories(issue);
  fs::create_symlink("../tune.mod", issue / "MUSIC.mod");
  EXPECT_FALSE(host::ReadFileBytes(issue, "MUSIC.mod", 100));
  fs::create_symlink(directory_ / "tune.mod", issue / "music.mod");  // absolute
  EXPECT_FALSE(host::ReadFileBytes(issue, "MUSIC.mod", 100));
  fs::create_directories(issue / "MUSIC.MOD.d");
  EXPECT_FALSE(host::ReadFileBytes(issue, "MUSIC.MOD.d", 100));
}

TEST_F(HostFiles, AScriptThatIsADirectoryCannotBeRead) {
  fs::create_directories(directory_ / "scripts");
  host::Options options;
  options.headless = true;
  options.script_file = "scripts";
  const Result result = Run(options);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, "tessaron: cannot read the script scripts: Is a directory\n");
}

TEST_F(HostFiles, NoOutputOverwritesAnInputOrAnotherOutput) {
  Write(directory_ / "MUSIC.mod", "the music");
  fs::create_symlink("script.txt", directory_ / "link.txt");
  struct Case {
    const char* trace;
    const char* wav;
    const char* shot;
    const char* message;
  } cases[] = {
      {"script.txt", "", "", "--trace script.txt is the script; it would be overwritten"},
      {"link.txt", "", "", "--trace link.txt is the script; it would be overwritten"},
      {"", "./script.txt", "", "--wav ./script.txt is the script; it would be overwritten"},
      {"./MUSIC.mod", "", "",
       "--trace ./MUSIC.mod is the issue's MUSIC.mod; it would be overwritten"},
      {"t.txt", "sub/../t.txt", "", "--wav and --trace name the same file sub/../t.txt"},
      {"", "", "script.txt", "the screenshot script.txt is the script; it would be overwritten"},
      {"t.txt", "", "t.txt", "the screenshot t.txt is --trace; it would be overwritten"},
  };
  fs::create_directories(directory_ / "sub");
  for (const Case& c : cases) {
    host::Options options =
        Headless(std::string(c.shot).empty() ? "" : "at 0 shot " + std::string(c.shot) + "\n");
    const std::string script = Read(directory_ / "script.txt");
    options.trace_file = c.trace;
    options.wav_file = c.wav;
    const Result result = Run(options);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.errors, "tessaron: " + std::string(c.message) + "\n");
    EXPECT_EQ(Read(directory_ / "script.txt"), script) << c.message;
    EXPECT_EQ(Read(directory_ / "MUSIC.mod"), "the music") << c.message;
  }
}

TEST_F(HostFiles, AScreenshotThatCannotBeWrittenEndsTheRun) {
  fs::create_directories(directory_ / "a-folder.png");
  struct Case {
    std::string file;
    std::string reason;
  } cases[] = {
      {"missing/shot.png", "No such file or directory"},
      {"a-folder.png", "Is a directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    host::Options options = Headless("at 100 shot " + c.file + "\nat 5000 key Esc\n");
    options.trace_file = "trace.txt";
    const Result result = Run(options);
    EXPECT_EQ(result.status, 2) << c.file;
    EXPECT_EQ(result.errors,
              "tessaron: cannot write the screenshot " + c.file + ": " + c.reason + "\n");
    // The run stopped there, not at the end of the script.
    const std::string trace = Read(directory_ / "trace.txt");
    EXPECT_TRUE(trace.ends_with(" shot " + c.file + "\n100 stop 2\n"))
        << trace.substr(trace.size() > 100 ? trace.size() - 100 : 0);
  }
}

uint32_t Le32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

TEST_F(HostFiles, AWavStopsTheRunAtTheFormatsLimitWithAWholeFile) {
  host::Options options = Headless("at 60000 key Esc\n");
  options.wav_file = "music.wav";
  // The limit as the format has it (4 GiB), made small: 10,000 bytes is
  // under a quarter of a second of music.
  const Result result = Run(options, 10000);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors,
            "tessaron: music.wav is as long as a WAV file can be (4 GiB of samples); the music "
            "up to there is in it\n");
  const std::string wav = Read(directory_ / "music.wav");
  ASSERT_EQ(wav.size(), 44u + 10000u);
  EXPECT_EQ(Le32(wav, 4), 36u + 10000u);  // RIFF size
  EXPECT_EQ(Le32(wav, 40), 10000u);       // data size
  EXPECT_EQ(host::kWavMaxDataBytes, 0xFFFFFFFFu - 37);
}

}  // namespace
