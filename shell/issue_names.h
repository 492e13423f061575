// The issue's names that the program tells the hosts about, compiled from
// content/names.txt (UTF-8, for the export's pages; never drawn).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/issue.h"

extern const std::string_view MagazineName;  // "Tessaron"
extern const std::string_view IssueNumber;   // "7"
extern const std::string_view IssueDate;     // "December 1995"
// The menu's labels, top to bottom: the entries' titles.
extern const std::array<std::string_view, 10> MenuLabels;
extern const std::string_view PublishingGroup;  // "Halcyon Dusk"
extern const std::string_view ArtGroup;         // the ANSI screens' makers
// Who signs each menu entry, top to bottom ("" for the gallery).
extern const std::array<std::string_view, 10> MenuWriters;
// The gallery's screens as their art signs them.
extern const std::array<IssueAnsiCredit, kIssueAnsiScreenCount> AnsiCredits;
// Who did what, from the credits and the signatures.
extern const std::span<const IssueCredit> IssueCredits;
