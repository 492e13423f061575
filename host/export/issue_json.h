// issue.json: the issue described for archive sites.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/export/export_directory.h"
#include "host/export/html_pages.h"

namespace host {

// "December 1995" as "1995-12"; "" when it is not a month and a year.
std::string IsoMonthOf(std::string_view date);

// Title, number, date, group, language, licence and the program that made
// it; each entry with its title, kind, page count and files; the pictures,
// the ANSI screens, the credits as data and the music; and every file of
// `files` with its role, media type, size, SHA-256 and picture size. No
// clock goes in: the same build writes the same bytes.
std::string IssueJson(const EditionContents& edition, const std::vector<WrittenFile>& files);

}  // namespace host
