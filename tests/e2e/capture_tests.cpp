// The window's captures and kept settings: file names, the pictures folder
// of user-dirs.dirs, the settings file, and which keys are the window's.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/options.h"
#include "host/sdl/capture_files.h"
#include "host/sdl/capture_keys.h"
#include "host/sdl/window_settings.h"

namespace host {
namespace {

// Each instance makes its own empty directory under the system temp folder and deletes it, with
// everything in it, when it goes out of scope, so each test starts from nothing.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp overwrites the trailing six X's in place, so the pattern has to be a writable
    // string, and data() on a non-const std::string gives one.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaron-capture-XXXXXX");
    path_ = mkdtemp(pattern.data());
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    // Owner permissions are restored first because a test may leave the folder read-only, and
    // remove_all could not then delete its entries. The error_code overloads keep the destructor
    // from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The temporary ofstream is closed at the end of the statement, so the text is on disk before the
// next line reads, renames or counts the file.
void Touch(const std::filesystem::path& path, const std::string& text = "") {
  std::ofstream(path) << text;
}

// Reads the whole file into one string; a missing file reads as empty because the stream's
// iterator starts at end.
std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Four digits is a minimum width, so 12345 keeps all five digits. CaptureNumber rejects fewer than
// four digits, a non-digit, a missing extension, another prefix, a hidden ".part" name, and a
// ten-digit number.
TEST(CaptureNames, AreNumberedWithAtLeastFourDigits) {
  EXPECT_EQ(CaptureName(1, "png"), "tessaron-0001.png");
  EXPECT_EQ(CaptureName(9999, "wav"), "tessaron-9999.wav");
  EXPECT_EQ(CaptureName(12345, "webm"), "tessaron-12345.webm");
  EXPECT_EQ(CaptureNumber("tessaron-0012.png"), 12);
  EXPECT_EQ(CaptureNumber("tessaron-12345.webm"), 12345);
  for (const char* other : {"tessaron-12.png", "tessaron-00a1.png", "tessaron-0001", "photo.png",
                            ".tessaron-ab12cd.png.part", "tessaron-1234567890.png"}) {
    EXPECT_EQ(CaptureNumber(other), std::nullopt) << other;
  }
}

// The target folder is two levels that do not exist yet, so Begin must create them. The call order
// is Begin (a path to write), then writing the file, then Finish (the final name).
TEST(CaptureFolder, NumbersOnFromTheHighestAndNeverOverwrites) {
  TemporaryFolder folder;
  const std::filesystem::path directory = folder.path() / "made" / "on demand";
  CaptureFolder captures(directory);
  std::string error;
  auto first = captures.Begin("png", error);
  ASSERT_TRUE(first) << error;
  Touch(*first, "one");
  EXPECT_EQ(captures.Finish(*first, "png", error), "tessaron-0001.png");
  // Numbers go on across kinds, after the highest there, gaps and all.
  Touch(directory / "tessaron-0007.wav", "seven");
  // The highest number present is 7, from a .wav, so the next png is 8; numbers 2 to 6 are not
  // filled in.
  auto second = captures.Begin("png", error);
  ASSERT_TRUE(second);
  Touch(*second, "two");
  EXPECT_EQ(captures.Finish(*second, "png", error), "tessaron-0008.png");
  EXPECT_EQ(Read(directory / "tessaron-0001.png"), "one");
  EXPECT_EQ(Read(directory / "tessaron-0007.wav"), "seven");
  EXPECT_EQ(Read(directory / "tessaron-0008.png"), "two");
  // No temporary file is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++files;
  EXPECT_EQ(files, 3);
}

TEST(CaptureFolder, ThatCannotBeWrittenSaysWhy) {
  // Root ignores permission bits, so neither expected failure would happen.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  TemporaryFolder folder;
  // Read and execute without write: the folder can be listed, but nothing can be created in it.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string error;
  // Begin reports failure as an empty result plus a message in error. An existing folder that
  // cannot be written gives one message; a subfolder that cannot be created gives another.
  EXPECT_FALSE(CaptureFolder(folder.path()).Begin("png", error));
  EXPECT_NE(error.find("cannot write in the capture folder"), std::string::npos) << error;
  EXPECT_FALSE(CaptureFolder(folder.path() / "below").Begin("png", error));
  EXPECT_NE(error.find("cannot make the capture folder"), std::string::npos) << error;
}

// The parent is a regular file, so the folder cannot be created and the message is the same as for
// an unwritable parent.
TEST(CaptureFolder, UnderAFileSaysWhy) {
  TemporaryFolder folder;
  Touch(folder.path() / "plain");
  std::string error;
  EXPECT_FALSE(CaptureFolder(folder.path() / "plain" / "Tessaron").Begin("png", error));
  EXPECT_NE(error.find("cannot make the capture folder"), std::string::npos) << error;
}

TEST(PicturesFolder, IsReadFromUserDirs) {
  const std::filesystem::path home = "/home/reader";
  struct Case {
    const char* file;
    std::optional<std::filesystem::path> wanted;
  };
  // In the fourth case the later line wins and leading spaces are accepted. $HOME counts only as a
  // whole path component, so $HOMEWORK fails. The value must be quoted and must be either absolute
  // or start with $HOME.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/reader/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/reader/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
      {"  XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/reader/B"},
      // The home folder itself means "none"; so do malformed lines.
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
      {"", std::nullopt},
  };
  // The home folder is passed in, so the results do not depend on the test machine's environment.
  for (const Case& c : cases) EXPECT_EQ(PicturesFromUserDirs(c.file, home), c.wanted) << c.file;
}

TEST(WindowSettings, ParseWhatIsRightAndKeepDefaultsForTheRest) {
  EXPECT_EQ(ParseWindowSettings(""), WindowSettings{});
  const WindowSettings all = ParseWindowSettings("volume = 70\nmuted = yes\nlook = crt\n");
  // The brace order is volume, muted, look.
  EXPECT_EQ(all, (WindowSettings{70, true, Look::kCrt}));
  // Damaged lines cost their setting only.
  const WindowSettings damaged =
      ParseWindowSettings("# note\nvolume = 250\nmuted=maybe\nlook = crt\r\ngarbage\n=\nvolume\n");
  // Trace: volume 250 is rejected and keeps 100; "maybe" keeps muted false; "crt\r" is accepted
  // with its carriage return dropped; "garbage", "=" and a bare "volume" are skipped.
  EXPECT_EQ(damaged, (WindowSettings{100, false, Look::kCrt}));
  // A volume off the keys' steps is put on the nearest.
  EXPECT_EQ(ParseWindowSettings("volume=34").volume, 30);
  // -5 gives 100, not 0, so a value out of range is dropped rather than clamped.
  EXPECT_EQ(ParseWindowSettings("volume=-5").volume, 100);
  // What is written reads back as it was.
  const WindowSettings some{40, true, Look::kSharp};
  // Format and Parse round-trip every field.
  EXPECT_EQ(ParseWindowSettings(FormatWindowSettings(some)), some);
}

TEST(WindowSettings, AreSavedWholeAndLoaded) {
  TemporaryFolder folder;
  const std::filesystem::path path = folder.path() / "tessaron" / "window.conf";
  // A missing file loads as the defaults, with no error.
  EXPECT_EQ(LoadWindowSettings(path), WindowSettings{});  // none yet
  std::string error;
  const WindowSettings saved{20, false, Look::kCrt};
  // Save creates the missing "tessaron" folder itself.
  ASSERT_TRUE(SaveWindowSettings(path, saved, error)) << error;
  EXPECT_EQ(LoadWindowSettings(path), saved);
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(path.parent_path())) {
    ++files;
  }
  EXPECT_EQ(files, 1) << "no temporary file left";
  // "blocked" is a plain file, so the settings folder cannot be made under it and Save returns
  // false with a message.
  Touch(folder.path() / "blocked");
  EXPECT_FALSE(SaveWindowSettings(folder.path() / "blocked" / "window.conf", saved, error));
  EXPECT_NE(error.find("cannot keep the window's settings"), std::string::npos) << error;
}

// Ctrl+F5 alone takes a screenshot; adding Alt or Shift starts a film instead. Caps and Num Lock
// bits do not change the result. Ctrl+Alt+F6 and Ctrl+Alt+Pause go to the PC.
TEST(WindowKeys, AreTheWindowsOnlyWithTheirModifiers) {
  struct Case {
    SDL_Scancode key;
    uint16_t modifiers;
    WindowKey wanted;
  };
  const Case cases[] = {
      {SDL_SCANCODE_F5, KMOD_LCTRL, WindowKey::kScreenshot},
      {SDL_SCANCODE_F5, KMOD_RCTRL | KMOD_LALT, WindowKey::kFilm},
      {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LSHIFT, WindowKey::kFilm},
      {SDL_SCANCODE_F6, KMOD_LCTRL, WindowKey::kSound},
      {SDL_SCANCODE_PAUSE, KMOD_LALT, WindowKey::kPause},
      {SDL_SCANCODE_PAUSE, KMOD_RALT | KMOD_NUM, WindowKey::kPause},
      {SDL_SCANCODE_F7, KMOD_LCTRL, WindowKey::kMute},
      {SDL_SCANCODE_F8, KMOD_LCTRL, WindowKey::kQuieter},
      {SDL_SCANCODE_F9, KMOD_LCTRL | KMOD_CAPS, WindowKey::kLouder},
      {SDL_SCANCODE_F11, KMOD_LCTRL, WindowKey::kLook},
      // The PC's own: plain F-keys, Pause alone or with Ctrl (Break), Alt+F-keys.
      {SDL_SCANCODE_F5, KMOD_NONE, WindowKey::kNone},
      {SDL_SCANCODE_F5, KMOD_LALT, WindowKey::kNone},
      {SDL_SCANCODE_F6, KMOD_LCTRL | KMOD_LALT, WindowKey::kNone},
      {SDL_SCANCODE_PAUSE, KMOD_NONE, WindowKey::kNone},
      {SDL_SCANCODE_PAUSE, KMOD_LCTRL | KMOD_LALT, WindowKey::kNone},
      {SDL_SCANCODE_F10, KMOD_LCTRL, WindowKey::kNone},
      {SDL_SCANCODE_P, KMOD_LCTRL, WindowKey::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowKeyFor(c.key, c.modifiers), c.wanted)
        << SDL_GetScancodeName(c.key) << " with " << c.modifiers;
  }
}

// argv[0] is the program name, as ParseOptions expects. The char pointers point into words, which
// stays alive and is not resized until the call returns.
host::Options Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "tessaron");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(CaptureOptions, BelongToTheWindowAndTheLookToTheFilmToo) {
  EXPECT_EQ(Parse({"--look", "crt"}).look, "crt");
  EXPECT_EQ(Parse({"--headless", "--record", "f.webm", "--look", "crt"}).look, "crt");
  EXPECT_EQ(Parse({"--capture-dir", "shots"}).capture_directory, "shots");
  // Errors arrive as std::runtime_error, and each message is matched as a substring. --look with
  // --headless is accepted only together with --record.
  const std::pair<std::vector<std::string>, std::string> wrong[] = {
      {{"--look", "soft"}, "--look takes sharp or crt"},
      {{"--look"}, "--look needs a value"},
      {{"--capture-dir", ""}, "--capture-dir needs a directory"},
      {{"--headless", "--capture-dir", "shots"}, "--capture-dir belongs to the window"},
      {{"--headless", "--look", "crt"}, "--look belongs to the window or to --record"},
  };
  for (const auto& [words, message] : wrong) {
    try {
      Parse(words);
      // Reached only when Parse did not throw.
      ADD_FAILURE() << testing::PrintToString(words);
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace host
