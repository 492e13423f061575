/*
 * Finds the folder that captures go to and names the files in it tessaron-NNNN.ext, with the
 * number taken from the files already there. The folder is chosen from HOME, XDG_CONFIG_HOME and
 * the user-dirs.dirs file. A capture passes through CaptureFolder in order: Begin makes the folder
 * and an empty temporary file, the caller writes into that file, and then Finish moves it to the
 * next free name or Abandon removes it. The folder's path is the only state the class holds, so
 * the numbering lives in the file names and carries on across runs.
 */
#include "host/sdl/capture_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace host {
namespace {

// Both CaptureNumber and CaptureName use this prefix. Begin's temporary names start with
// ".tessaron-", so they never match it and are never counted.
constexpr std::string_view kPrefix = "tessaron-";
// A capture's number as it is written: at least four digits.
constexpr int kDigits = 4;

// Strips spaces, tabs and carriage returns from both ends, so CRLF lines work; for example "
// \tA=1\r" gives "A=1". A line that is all blanks gives an empty string.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// Moves `from` to `to` unless `to` is there: false with errno EEXIST when
// it is, or another errno when the move failed.
bool MoveIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  // RENAME_NOREPLACE refuses an existing target with EEXIST. EINVAL or ENOSYS means the kernel or
  // file system lacks the flag, so those fall through to the next way; any other errno is returned
  // as it is.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without that rename: a second link fails where a file is.
  if (link(from.c_str(), to.c_str()) == 0) {
    // The new link already holds the data, so dropping the old name completes the move.
    unlink(from.c_str());
    return true;
  }
  // EEXIST is the "name taken" answer that Finish loops on. Other errors, such as a file system
  // without hard links, fall through to the last way.
  if (errno == EEXIST) return false;
  // Nor links (some shared folders): a look, then the rename.
  std::error_code ignored;
  if (std::filesystem::exists(to, ignored)) {
    // Set by hand so that Finish reads this as a taken name and tries the next number.
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

// For example, with home "/home/a", the line XDG_PICTURES_DIR="$HOME/Bilder" gives
// "/home/a/Bilder". "$HOMEX" is skipped because what follows $HOME does not start with '/'.
// "$HOME" alone gives home itself, which is turned into nothing at the end.
std::optional<std::filesystem::path> PicturesFromUserDirs(std::string_view user_dirs,
                                                          const std::filesystem::path& home) {
  std::optional<std::filesystem::path> found;
  std::istringstream lines{std::string(user_dirs)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::string text = Trimmed(line);
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    // rfind at position 0 is a starts-with test, so comment lines and other keys are skipped.
    if (text.rfind(kKey, 0) != 0) continue;
    std::string value = Trimmed(std::string_view(text).substr(kKey.size()));
    // Only a value wrapped in double quotes is taken; the blanks after the closing quote were
    // trimmed already.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::filesystem::path path;
    if (value.rfind("$HOME", 0) == 0) {
      const std::string rest = value.substr(5);
      if (!rest.empty() && rest[0] != '/') continue;
      path = home.string() + rest;
    } else if (!value.empty() && value[0] == '/') {
      path = value;
    } else {
      continue;  // only absolute paths and $HOME/... are meant
    }
    // The last line counts, as the shell that sources the file would have it.
    found = path;
  }
  // The home folder itself is how the file says "no pictures folder".
  if (found && (found->lexically_normal() / "") == (home.lexically_normal() / "")) {
    return std::nullopt;
  }
  return found;
}

std::filesystem::path DefaultCaptureDirectory() {
  const char* home_variable = std::getenv("HOME");
  // With HOME unset or empty, the captures go under ./Pictures/Tessaron.
  const std::filesystem::path home = home_variable != nullptr && *home_variable != '\0'
                                         ? std::filesystem::path(home_variable)
                                         : std::filesystem::path(".");
  const char* config_variable = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when it is absolute; otherwise ~/.config is used.
  const std::filesystem::path config = config_variable != nullptr && *config_variable == '/'
                                           ? std::filesystem::path(config_variable)
                                           : home / ".config";
  std::filesystem::path pictures = home / "Pictures";
  std::ifstream file(config / "user-dirs.dirs");
  if (file) {
    std::stringstream text;
    text << file.rdbuf();
    if (const auto named = PicturesFromUserDirs(text.str(), home)) pictures = *named;
  }
  return pictures / "Tessaron";
}

// For "tessaron-0012.png" the rest is "0012.png", the dot is at 4 and the result is 12.
// "tessaron-12.png" fails because there are fewer than four digits. At most nine digits keeps stoi
// below INT_MAX. The extension is not checked, so png, wav and webm files share one sequence.
std::optional<int> CaptureNumber(std::string_view file_name) {
  if (file_name.rfind(kPrefix, 0) != 0) return std::nullopt;
  const std::string_view rest = file_name.substr(kPrefix.size());
  const size_t dot = rest.find('.');
  if (dot == std::string_view::npos || dot < static_cast<size_t>(kDigits) || dot > 9) {
    return std::nullopt;
  }
  const std::string_view digits = rest.substr(0, dot);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return std::stoi(std::string(digits));
}

// Pads to four digits: 7 gives "tessaron-0007.png" and 12345 gives "tessaron-12345.png".
std::string CaptureName(int number, std::string_view extension) {
  std::string digits = std::to_string(number);
  if (digits.size() < static_cast<size_t>(kDigits)) {
    digits.insert(0, static_cast<size_t>(kDigits) - digits.size(), '0');
  }
  return std::string(kPrefix) + digits + "." + std::string(extension);
}

// For example, tessaron-0003.png and tessaron-0010.wav give 11; an empty folder gives 1. An error
// while listing stops the scan, and the highest number seen so far is used.
int CaptureFolder::NextNumber() const {
  int highest = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory_, error), end; !error && entry != end;
       entry.increment(error)) {
    if (const auto number = CaptureNumber(entry->path().filename().string())) {
      highest = std::max(highest, *number);
    }
  }
  return highest + 1;
}

std::optional<std::filesystem::path> CaptureFolder::Begin(std::string_view extension,
                                                          std::string& error) {
  std::error_code code;
  // This is not an error when the folder exists already.
  std::filesystem::create_directories(directory_, code);
  if (code) {
    error = "cannot make the capture folder " + directory_.string() + ": " + code.message();
    return std::nullopt;
  }
  // For "png" the pattern ends in "XXXXXX.png.part". The leading dot hides the file and keeps it
  // out of the numbering.
  std::string pattern =
      (directory_ / (".tessaron-XXXXXX." + std::string(extension) + ".part")).string();
  // The kept suffix is "." plus the extension plus ".part", so 1 + 5 characters more than the
  // extension; "png" gives 9.
  const int suffix = static_cast<int>(extension.size()) + 6;
  // mkostemps creates the file exclusively, so it never opens an existing one. O_CLOEXEC keeps the
  // descriptor out of programs started with exec.
  const int descriptor = mkostemps(pattern.data(), suffix, O_CLOEXEC);
  if (descriptor < 0) {
    error =
        "cannot write in the capture folder " + directory_.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // mkstemp makes the file private; a capture is an ordinary file.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  close(descriptor);
  // The X's in pattern are now filled in. The file is empty and closed; the caller writes it by
  // path.
  return std::filesystem::path(pattern);
}

std::optional<std::string> CaptureFolder::Finish(const std::filesystem::path& temporary,
                                                 std::string_view extension, std::string& error) {
  // Starts at the highest number plus one and steps on while a name is taken, for at most 1000
  // tries. Any error other than EEXIST stops at once.
  int number = NextNumber();
  // Another program (or another run) may take a name meanwhile: the next.
  for (int tries = 0; tries < 1000; ++tries, ++number) {
    const std::string name = CaptureName(number, extension);
    if (MoveIfFree(temporary, directory_ / name)) return name;
    if (errno != EEXIST) break;
  }
  // errno comes from the last MoveIfFree; after 1000 taken names it reads "File exists".
  error = "cannot name the capture in " + directory_.string() + ": " + std::strerror(errno);
  Abandon(temporary);
  return std::nullopt;
}

void CaptureFolder::Abandon(const std::filesystem::path& temporary) {
  std::error_code ignored;
  // Errors are ignored, so a file that is already gone is not a problem.
  std::filesystem::remove(temporary, ignored);
}

}  // namespace host
