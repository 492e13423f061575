#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace host {

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(const std::string& reason) {
  if (error_.empty()) error_ = reason;
  return false;
}

bool AtomicFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  target_ = path;
  error_.clear();
  if (path.empty()) return Fail(std::strerror(ENOENT));
  std::error_code ignored;
  // Through a link, the file it names is the one replaced.
  if (std::filesystem::is_symlink(path, ignored)) {
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ignored);
    if (!ignored) target_ = real.string();
  }
  struct stat status {};
  const bool exists = stat(target_.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) return Fail(std::strerror(EISDIR));
  if (exists && !S_ISREG(status.st_mode)) {
    // A device or a pipe: nothing to replace, nothing to leave behind.
    file_ = std::fopen(target_.c_str(), "wbe");
    return file_ ? true : Fail(std::strerror(errno));
  }
  const std::filesystem::path target(target_);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) return Fail(std::strerror(errno));
  temporary_ = name;
  // mkostemp makes the file private; it gets the permissions of the file it
  // replaces, or those of a new file.
  mode_t mode = status.st_mode & 07777;
  if (!exists) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(descriptor, mode);
  file_ = fdopen(descriptor, "wb");
  if (!file_) {
    const int reason = errno;
    close(descriptor);
    return Fail(std::strerror(reason));
  }
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!file_ || !error_.empty()) return Fail(std::strerror(EBADF));
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    return Fail(std::strerror(errno));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!file_) return Fail(std::strerror(EBADF));
  bool ok = error_.empty();
  // The last buffered bytes reach the file only now: a full disk shows here.
  if (ok && (std::fflush(file_) != 0 || std::ferror(file_))) ok = Fail(std::strerror(errno));
  // On the disk before it takes its name.
  if (ok && !temporary_.empty() && fsync(fileno(file_)) != 0) ok = Fail(std::strerror(errno));
  const int close_errno = std::fclose(file_) == 0 ? 0 : errno;
  file_ = nullptr;
  if (ok && close_errno != 0) ok = Fail(std::strerror(close_errno));
  if (ok && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    ok = Fail(std::strerror(errno));
  }
  if (ok) temporary_.clear();
  Discard();
  return ok;
}

void AtomicFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  AtomicFile file;
  if (file.Open(path) && file.Write(bytes) && file.Commit()) return true;
  error = "cannot write " + path + ": " + file.error();
  return false;
}

}  // namespace host
