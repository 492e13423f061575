// issue.json: the issue described for archive sites.
#pragma once

#include <string>

#include "host/export/html_pages.h"

namespace host {

// Title, number, date, and each entry with its title, kind, page count and
// files; the pictures, the ANSI screens, the credits and the music.
std::string IssueJson(const EditionContents& edition);

}  // namespace host
