// The issue's names that the program tells the hosts about, compiled from
// content/names.txt (UTF-8, for the export's pages; never drawn).
#pragma once

#include <array>
#include <string_view>

extern const std::string_view MagazineName;  // "Tessaron"
extern const std::string_view IssueNumber;   // "7"
extern const std::string_view IssueDate;     // "December 1995"
// The menu's labels, top to bottom: the entries' titles.
extern const std::array<std::string_view, 10> MenuLabels;
