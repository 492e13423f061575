/*
 * Chooses the directory the issue's files are read from. An explicit choice only has to be an
 * existing directory. Otherwise the search looks for MUSIC.mod or intro.exe in the executable's
 * directory, then in ../share/tessaron beside it, and falls back to the executable's directory.
 */
#include "host/issue_directory.h"

#include <system_error>

#include "host/file_system.h"

namespace host {
namespace {

bool HoldsIssueFiles(const std::filesystem::path& directory) {
  return FindFile(directory, "MUSIC.mod") || FindFile(directory, "intro.exe");
}

}  // namespace

std::filesystem::path FindIssueDirectory(const std::filesystem::path& executable_directory) {
  if (HoldsIssueFiles(executable_directory)) return executable_directory;
  const auto installed = executable_directory.parent_path() / "share" / "tessaron";
  if (HoldsIssueFiles(installed)) return installed;
  return executable_directory;
}

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // With an error code, current_path gives an empty path when it also fails.
  if (error || executable.empty()) return std::filesystem::current_path(error);
  return executable.parent_path();
}

std::optional<std::filesystem::path> IssueDirectory(const std::string& chosen, std::string& error) {
  if (chosen.empty()) return FindIssueDirectory(ExecutableDirectory());
  std::error_code status;
  if (!std::filesystem::is_directory(chosen, status)) {
    error = "--issue-dir " + chosen + ": not a directory";
    return std::nullopt;
  }
  // Made absolute, so the path stays right whatever the current directory becomes later.
  return std::filesystem::absolute(chosen, status);
}

}  // namespace host
