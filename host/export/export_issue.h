// `tessaron --export DIR` and `tessaron --render-ansi FILE --output PNG`.
#pragma once

#include <filesystem>
#include <string>

#include "host/export/ansi_rendering.h"

namespace host {

struct ExportSettings {
  std::filesystem::path directory;              // where the edition goes
  bool force = false;                           // write into a directory that holds files
  bool with_music = true;                       // MUSIC.mod and one pass of it as WAV
  bool with_video = false;                      // a film of a walk through the issue
  bool bag = false;                             // a BagIt bag, the edition under data/
  std::filesystem::path issue_directory = ".";  // where MUSIC.mod lies
};

// Runs the issue headless, page by page, and writes the edition. Returns the
// process's exit status: 0, or non-zero with a message on standard error.
int ExportIssue(const ExportSettings& settings);

// Renders an ANSI file as a PNG of its last screen, or with `tall` of the
// whole picture as it scrolled by, at most `max_tall_rows` of it (its first
// rows; a line on standard error says when it is cut). Returns the exit
// status likewise.
int RenderAnsiFile(const std::string& input, const std::string& output, bool tall,
                   size_t max_tall_rows = kMaxTallRows);

}  // namespace host
