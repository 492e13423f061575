// The issue run headless to be read page by page: the export's one source of
// what a reader sees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/export/screen_capture.h"
#include "shell/issue.h"

namespace host {

struct EntryCapture {
  IssueEntryFacts facts{};
  // A reader's pages and the gallery's screens in order, each as the program
  // drew it when it waited for the key that turns it; the intro's notice.
  std::vector<ScreenCapture> pages;
};

struct IssueCapture {
  std::vector<EntryCapture> entries;  // the menu's ten, top to bottom
  ScreenCapture credits;              // the screen the issue ends on
  std::vector<int16_t> song;          // one pass of the music, mono
  int song_rate_hz = 0;
};

struct CaptureSettings {
  std::filesystem::path directory = ".";  // the issue's directory (MUSIC.mod)
  // The song's length: its music is recorded from its start for this long.
  // Nothing: the issue runs without a Sound Blaster and without music.
  std::optional<uint32_t> song_ms;
};

// Runs the issue headless with a script that opens every entry and turns
// every page, and keeps its screens. False with `error`
// set when the run did not go as the script expects.
bool CaptureIssue(const CaptureSettings& settings, IssueCapture& capture, std::string& error);

}  // namespace host
