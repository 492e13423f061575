// A file written on a user's request (a picture, a sound, a page of the
// edition) appears whole or not at all: it is written under a hidden
// temporary name in its own folder and renamed to its name only once every
// byte is on the disk. A run that fails, or a write the disk refuses, removes
// the temporary file and leaves whatever was there before as it was.
//
// A name that is a device, a pipe or a socket (/dev/null, /dev/stdout) is
// written directly: there is no file to replace. A symbolic link is followed,
// and the file it names is replaced.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // an unfinished file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Opens the temporary file beside `path`. False with error() set to the
  // reason ("Not a directory"); the caller names the file.
  bool Open(const std::string& path);
  // The open file, for writers that work on a FILE*; null when not open.
  FILE* file() const { return file_; }
  // Writes bytes; false (with error() set) once any write has failed.
  bool Write(std::string_view bytes);
  // Flushes, syncs and renames it to its name. False with error() set; the
  // temporary file is then removed.
  bool Commit();
  // Closes and removes the temporary file (nothing when committed).
  void Discard();
  // Marks the file as failed (a writer's own check); Commit then refuses.
  // Returns false.
  bool Fail(const std::string& reason);

  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  std::string path_;       // the name asked for
  std::string target_;     // the file replaced (through a link)
  std::string temporary_;  // empty when writing directly, or when done
  FILE* file_ = nullptr;
  std::string error_;
};

// The whole of `bytes` as the file `path`. False with `error` set to
// "cannot write PATH: REASON".
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace host
