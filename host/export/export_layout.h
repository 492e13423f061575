// Where each part of the issue lies in the exported directory. The pages,
// issue.json and the writers all take their file names from here.
#pragma once

#include <string>
#include <string_view>

#include "shell/issue.h"

namespace host {

// "01-welcome": the entry's number and its short name (IssueEntryFacts).
std::string EntryStem(int entry, std::string_view name);

inline std::string EntryPageFile(const std::string& stem) { return stem + ".html"; }
inline std::string EntryTextFile(const std::string& stem) { return stem + ".txt"; }
// Page `page` (0-based) as the reader shows it.
inline std::string EntryScreenFile(const std::string& stem, int page) {
  return "screens/" + stem + "-" + std::to_string(page + 1) + ".png";
}

// The gallery's screen `screen` (0-based): as shipped, its last 80 x 25 screen,
// the whole tall picture, and its text.
inline std::string AnsiStem(int screen) { return "ansi/screen" + std::to_string(screen + 1); }
inline std::string AnsiBytesFile(int screen) { return AnsiStem(screen) + ".ans"; }
inline std::string AnsiScreenFile(int screen) { return AnsiStem(screen) + ".png"; }
inline std::string AnsiTallFile(int screen) { return AnsiStem(screen) + "-tall.png"; }
inline std::string AnsiTextFile(int screen) { return AnsiStem(screen) + ".txt"; }
// The shipped bytes with a SAUCE record after the end-of-file mark.
inline std::string AnsiSauceFile(int screen) { return AnsiStem(screen) + "-sauce.ans"; }

inline std::string PictureFile(int picture) {
  return "pictures/" + std::string(IssuePictureFileName(picture));
}

// The same picture as the VGA held it: 320 x 200, its 256 colours indexed.
inline std::string IndexedPictureFile(int picture) {
  return "pictures/indexed/" + std::string(IssuePictureFileName(picture));
}

inline constexpr const char* kIndexFile = "index.html";
inline constexpr const char* kStyleFile = "style.css";
inline constexpr const char* kJsonFile = "issue.json";
inline constexpr const char* kCreditsFile = "credits.txt";
inline constexpr const char* kCreditsPageFile = "credits.html";
inline constexpr const char* kColophonFile = "colophon.html";
// The web edition, when tools/build-site.sh puts it beside the archive.
inline constexpr const char* kPlayFile = "play/index.html";
inline constexpr const char* kMusicFile = "music/MUSIC.mod";
inline constexpr const char* kSongFile = "music/music.wav";
inline constexpr const char* kSongOpusFile = "music/music.opus";
// The licences' texts, as published.
inline constexpr const char* kCodeLicenceFile = "LICENSES/MIT.txt";
inline constexpr const char* kContentLicenceFile = "LICENSES/CC-BY-4.0.txt";
// With --with-video: a film of a walk through the issue.
inline constexpr const char* kFilmFile = "walkthrough.webm";

}  // namespace host
