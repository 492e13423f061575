// The files a run reads and writes: the issue's files reached only inside
// its directory, outputs that would overwrite inputs refused, outputs that
// appear whole or not at all, and outputs that cannot be written (a
// screenshot, a WAV past its format's limit) ending the run as a failure
// with one clear message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/atomic_file.h"
#include "host/file_system.h"
#include "host/headless/run_headless.h"
#include "host/options.h"
#include "tests/file_size_limit.h"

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

  // The names in the test's directory, sorted: a temporary file left behind
  // shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path directory_;
  fs::path previous_;
};

TEST_F(HostFiles, AnOutputAppearsWholeOrNotAtAll) {
  std::string error;
  // A new file, and a file replaced: it keeps its permissions.
  ASSERT_TRUE(host::WriteWholeFile("new.txt", "new", error)) << error;
  Write(directory_ / "old.txt", "old");
  fs::permissions(directory_ / "old.txt", fs::perms(0640));
  ASSERT_TRUE(host::WriteWholeFile("old.txt", "replaced", error)) << error;
  EXPECT_EQ(Read(directory_ / "old.txt"), "replaced");
  EXPECT_EQ(fs::status(directory_ / "old.txt").permissions(), fs::perms(0640));
  // Through a link the file it names is replaced; the link stays.
  fs::create_symlink("old.txt", directory_ / "link.txt");
  ASSERT_TRUE(host::WriteWholeFile("link.txt", "through", error)) << error;
  EXPECT_TRUE(fs::is_symlink(directory_ / "link.txt"));
  EXPECT_EQ(Read(directory_ / "old.txt"), "through");
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.txt", "new.txt", "old.txt"}));

  // Refused before anything is written, and nothing is left behind.
  fs::create_directories(directory_ / "folder");
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {"new.txt/inside.txt", "cannot write new.txt/inside.txt: Not a directory"},
      {"missing/out.txt", "cannot write missing/out.txt: No such file or directory"},
      {"folder", "cannot write folder: Is a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(host::WriteWholeFile(c.path, "x", error)) << c.path;
    EXPECT_EQ(error, c.message);
  }
  EXPECT_TRUE(fs::is_empty(directory_ / "folder"));

  // A write the disk refuses half-way: the old file stays as it was.
  {
    const FileSizeLimit limit(4096);
    EXPECT_FALSE(host::WriteWholeFile("old.txt", std::string(10000, 'x'), error));
  }
  EXPECT_EQ(error, "cannot write old.txt: File too large");
  EXPECT_EQ(Read(directory_ / "old.txt"), "through");
  // One given up by its writer, or never committed, leaves nothing.
  {
    host::AtomicFile file;
    ASSERT_TRUE(file.Open("given-up.txt"));
    file.Write("part");
    file.Fail("the picture was not drawn");
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.error(), "the picture was not drawn");
    host::AtomicFile unfinished;
    ASSERT_TRUE(unfinished.Open("unfinished.txt"));
    unfinished.Write("part");
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "link.txt", "new.txt", "old.txt"}));

  // A pipe (like a device) is written directly: no file to replace.
  ASSERT_EQ(mkfifo((directory_ / "pipe").c_str(), 0600), 0);
  const int reader = open((directory_ / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(host::WriteWholeFile("pipe", "piped", error)) << error;
  char piped[16] = {};
  EXPECT_EQ(read(reader, piped, sizeof piped), 5);
  close(reader);
  EXPECT_EQ(std::string(piped), "piped");
  EXPECT_TRUE(fs::is_fifo(directory_ / "pipe"));
}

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

TEST_F(HostFiles, AScriptThatIsADirectoryOrTooLargeCannotBeRead) {
  fs::create_directories(directory_ / "scripts");
  // A megabyte is the most; a device that never ends is refused alike.
  Write(directory_ / "large.txt", std::string(1024 * 1024 + 1, '#'));
  struct Case {
    std::string script;
    std::string reason;
  } cases[] = {
      {"scripts", "Is a directory"},
      {"large.txt", "it is larger than 1024 KB"},
      {"/dev/zero", "it is larger than 1024 KB"},
  };
  for (const Case& c : cases) {
    host::Options options;
    options.headless = true;
    options.script_file = c.script;
    const Result result = Run(options);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors,
              "tessaron: cannot read the script " + c.script + ": " + c.reason + "\n");
  }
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

// A WAV or a screenshot the disk refuses half-way: the run fails with the
// reason, and neither the file nor a temporary one is left.
TEST_F(HostFiles, AnOutputTheDiskRefusesLeavesNothing) {
  struct Case {
    std::string script;
    std::string wav;
    std::string message;
  } cases[] = {
      {"at 2000 key Esc\n", "music.wav", "tessaron: cannot write music.wav: File too large\n"},
      {"at 100 shot shot.png\nat 2000 key Esc\n", "",
       "tessaron: cannot write the screenshot shot.png: File too large\n"},
  };
  for (const Case& c : cases) {
    host::Options options = Headless(c.script);
    options.wav_file = c.wav;
    Result result{};
    {
      const FileSizeLimit limit(500);  // the script is shorter, both outputs longer
      result = Run(options);
    }
    EXPECT_EQ(result.status, 2) << c.script;
    EXPECT_TRUE(result.errors.ends_with(c.message)) << result.errors;
    EXPECT_EQ(Names(), std::vector<std::string>{"script.txt"}) << c.script;
  }
}

}  // namespace
