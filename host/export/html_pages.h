// The exported edition's HTML pages and their style sheet.
#pragma once

#include <string>

#include "host/export/issue_capture.h"

namespace host {

struct EditionContents {
  const IssueCapture* capture;
  bool with_music;  // music/MUSIC.mod and music/music.wav are there
  // A film of a walk through the issue (--with-video), when not empty.
  std::string film_file = {};
};

std::string StyleSheet();
std::string IndexPage(const EditionContents& edition);
// The page of entry `entry`: a reader's pages, the gallery's screens or the
// intro's notice.
std::string EntryPage(const EditionContents& edition, int entry);

}  // namespace host
