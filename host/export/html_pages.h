// The exported edition's HTML pages and their style sheet.
#pragma once

#include <array>
#include <string>

#include "host/export/issue_capture.h"
#include "host/export/song_length.h"

namespace host {

struct EditionContents {
  const IssueCapture* capture;
  bool with_music;         // music/MUSIC.mod, music/music.wav and music/music.opus are there
  bool with_play = false;  // the web edition lies beside it in play/
  const SongFacts* song = nullptr;                     // with music
  std::array<int, kIssueAnsiScreenCount> ansi_rows{};  // each screen's whole picture, in rows
  // A film of a walk through the issue (--with-video), when not empty.
  std::string film_file = {};
};

std::string StyleSheet();
std::string IndexPage(const EditionContents& edition);
// The page of entry `entry`: a reader's pages, the gallery's screens or the
// intro's notice.
std::string EntryPage(const EditionContents& edition, int entry);
// The closing credits, the reading chain's last page before the contents.
std::string CreditsPage(const EditionContents& edition);
// What the edition is, how it was made, what differs from the DOS screens,
// and the licences.
std::string ColophonPage(const EditionContents& edition);

}  // namespace host
