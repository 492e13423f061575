// The issue's directory: where MUSIC.mod and intro.exe lie. On DOS the issue
// ran from its own directory, which was the current directory; here the
// program finds that directory from where its executable lies, so that it
// works from any current directory, in the build tree, an installed prefix or
// a copied folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The directory of `executable_directory`'s issue: the executable's own
// directory when it holds MUSIC.mod or intro.exe (letter case ignored), else
// ../share/tessaron beside it when that holds one of them, else the
// executable's own directory (the issue then runs without its files, as it
// did on DOS with them missing).
std::filesystem::path FindIssueDirectory(const std::filesystem::path& executable_directory);

// The directory of the running executable (from /proc/self/exe); the
// current directory when that cannot be read.
std::filesystem::path ExecutableDirectory();

// The issue's directory of a run: `chosen` (the --issue-dir option) when
// given, else the one found beside the executable. Nothing, with `error`
// set, when the chosen one is not a directory.
std::optional<std::filesystem::path> IssueDirectory(const std::string& chosen, std::string& error);

}  // namespace host
