// Files of the issue's directory, as DOS found them: names matched without
// regard to letter case. And the few checks every file the program opens
// goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The file of `directory` whose name equals `name` ignoring case (an exact
// match first), as its real path. Only plain names: a name with a path
// separator, "." or ".." finds nothing, and neither does a symbolic link
// whose target lies outside the directory, so the program can reach no file
// outside it. A link to another file of the directory is followed.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& directory,
                                              const std::string& name);

// At most `max_bytes` of the file; nothing when missing or unreadable.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& directory,
                                                  const std::string& name, size_t max_bytes);

// The whole of a file named on the command line (a script), or nothing with
// `error` saying why ("Is a directory", "No such file or directory", "it is
// larger than 1024 KB" past `max_bytes`, ...).
std::optional<std::string> ReadWholeFile(const std::string& path, size_t max_bytes,
                                         std::string& error);

// True when `a` and `b` name the same file, through links and other
// spellings, or, for files not made yet, the same place.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A file the program reads or writes, with what it is to the reader of a
// message ("the script", "--trace").
struct NamedFile {
  std::string role;
  std::filesystem::path path;
};

// The issue's own files (MUSIC.mod, intro.exe) as found in `directory`.
std::vector<NamedFile> IssueFiles(const std::filesystem::path& directory);

// A one-line message when an output would overwrite an input or another
// output (the same file by any name), empty when none does.
std::string OutputClash(const std::vector<NamedFile>& inputs,
                        const std::vector<NamedFile>& outputs);

}  // namespace host
