// The film of a walk through the whole issue (host/export/walkthrough.script),
// as the archive edition shows it on its index page.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// The walk's script, built into the program.
extern const char* const kWalkthroughScript;

// Runs the issue headless with the walk's script and the Sound Blaster, and
// films it into `file` (960 x 720). False with `error` set when the run or
// the film failed; no file is left then.
bool FilmIssue(const std::filesystem::path& file, const std::filesystem::path& issue_directory,
               std::string& error);

}  // namespace host
