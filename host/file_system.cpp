/*
 * Finds and reads files for the emulated program without letting a name reach outside the issue's
 * directory, and checks that no output overwrites an input. FindFile turns a DOS-style name into a
 * real path, trying the exact name first and then a case-blind scan, and accepts only regular
 * files whose real parent is the directory itself. ReadFileBytes opens that path without following
 * a link and reads it through ReadUpTo. ReadWholeFile serves command-line paths with a size limit,
 * and SameFile is the test that OutputClash applies to each pair of files.
 */
#include "host/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace host {
namespace {

namespace fs = std::filesystem;

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // The lengths are compared first, because std::equal reads b for as long as a. tolower is given
  // unsigned char values, as it requires.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// `entry`'s real path when it is a regular file that lies in `directory`
// itself (as `real_directory` is the directory's real path).
std::optional<fs::path> InDirectory(const fs::path& real_directory, const fs::path& entry) {
  std::error_code error;
  const fs::path real = fs::canonical(entry, error);
  // canonical resolves every link, so a link that points out of the directory, or into one of its
  // subdirectories, gives a parent other than real_directory.
  if (error || real.parent_path() != real_directory) return std::nullopt;
  // Directories, devices and sockets inside the directory are refused as well.
  if (!fs::is_regular_file(real, error)) return std::nullopt;
  return real;
}

// Owns a descriptor and closes it on every return path; copies are deleted, so it is closed only
// once.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    // A failed open (-1) is held as well and is never closed.
    if (descriptor_ >= 0) close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Reads up to `max_bytes` (all of it when SIZE_MAX) into `bytes`; false on a
// read error, errno telling which.
bool ReadUpTo(int descriptor, size_t max_bytes, std::string& bytes) {
  char block[65536];
  while (bytes.size() < max_bytes) {
    // It never asks for more than remains, so max_bytes is never passed: with 100 bytes to go,
    // want is 100.
    const size_t want = std::min(sizeof block, max_bytes - bytes.size());
    const ssize_t got = read(descriptor, block, want);
    // A read interrupted by a signal is tried again rather than reported.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    // End of file ends the loop early, giving true with fewer than max_bytes bytes.
    if (got == 0) break;
    bytes.append(block, static_cast<size_t>(got));
  }
  return true;
}

}  // namespace

std::optional<fs::path> FindFile(const fs::path& directory, const std::string& name) {
  // Path separators, a drive colon and NUL, which would cut the C string, are refused before any
  // lookup.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::error_code error;
  const fs::path real_directory = fs::canonical(directory, error);
  if (error) return std::nullopt;
  // The exact name wins over a case-blind match, so "MUSIC.mod" finds that file even when
  // "music.MOD" is also there.
  if (auto exact = InDirectory(real_directory, directory / name)) return exact;
  // An unreadable directory sets error and the loop runs no times. Directory order is unspecified,
  // so which of several case-blind matches is found is not fixed.
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (!EqualIgnoringCase(entry.path().filename().string(), name)) continue;
    if (auto found = InDirectory(real_directory, entry.path())) return found;
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& directory,
                                                  const std::string& name, size_t max_bytes) {
  const auto path = FindFile(directory, name);
  if (!path) return std::nullopt;
  // The real path has no link left in it: a link put there meanwhile is
  // refused rather than followed.
  const Descriptor file(open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  // A missing file, an unreadable one, or a link as the last part of the path (O_NOFOLLOW) all
  // give nothing.
  if (file.get() < 0) return std::nullopt;
  std::string bytes;
  if (!ReadUpTo(file.get(), max_bytes, bytes)) return std::nullopt;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t max_bytes,
                                         std::string& error) {
  // Unlike ReadFileBytes, this follows links and keeps the path within no directory.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  // errno comes from whichever of open or fstat failed.
  if (file.get() < 0 || fstat(file.get(), &status) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // On POSIX, opening a directory for reading succeeds, so it is caught through fstat instead.
  if (S_ISDIR(status.st_mode)) {
    error = std::strerror(EISDIR);
    return std::nullopt;
  }
  std::string text;
  // One byte more tells a file that is too large (a device that never ends
  // among them) from one that is just large enough.
  if (!ReadUpTo(file.get(), max_bytes + 1, text)) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (text.size() > max_bytes) {
    // The limit is shown in whole KB, rounded down: 1048576 bytes gives "1024 KB".
    error = "it is larger than " + std::to_string(max_bytes / 1024) + " KB";
    return std::nullopt;
  }
  return text;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // When both exist, equivalent compares the actual files, so links and other spellings match.
  if (fs::exists(a, error) && fs::exists(b, error)) {
    const bool same = fs::equivalent(a, b, error);
    return !error && same;
  }
  std::error_code error_a, error_b;
  // When either one is not made yet, the absolute and weakly canonical spellings are compared, so
  // "out/../a.png" and "a.png" from the same directory match.
  const fs::path place_a = fs::weakly_canonical(fs::absolute(a, error_a), error_a);
  const fs::path place_b = fs::weakly_canonical(fs::absolute(b, error_b), error_b);
  return !error_a && !error_b && place_a == place_b;
}

std::vector<NamedFile> IssueFiles(const fs::path& directory) {
  std::vector<NamedFile> files;
  // Only the names that are found are listed; a missing file is no input that needs guarding.
  for (const char* name : {"MUSIC.mod", "intro.exe"}) {
    if (auto path = FindFile(directory, name))
      files.push_back({"the issue's " + std::string(name), *path});
  }
  return files;
}

std::string OutputClash(const std::vector<NamedFile>& inputs,
                        const std::vector<NamedFile>& outputs) {
  // Each output is checked against every input, then against the outputs before it, so each pair
  // is tested once. The first clash in output order is the one reported.
  for (size_t i = 0; i < outputs.size(); ++i) {
    const NamedFile& output = outputs[i];
    for (const NamedFile& input : inputs) {
      if (SameFile(output.path, input.path)) {
        return output.role + " " + output.path.string() + " is " + input.role +
               "; it would be overwritten";
      }
    }
    for (size_t j = 0; j < i; ++j) {
      if (SameFile(output.path, outputs[j].path)) {
        return output.role + " and " + outputs[j].role + " name the same file " +
               output.path.string();
      }
    }
  }
  return {};
}

}  // namespace host
