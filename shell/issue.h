// The issue program as the hosts see it: its start, and its pictures for the
// hosts' picture export. A host includes this header and nothing else of the
// program.
#pragma once

#include <string_view>

#include "shell/menu_entries.h"

// From the DOS console to the menu. Never returns: the program ends inside
// the menu, or after a failed music start. The menu opens `entries`: the
// issue's own, or stand-ins that tests put there.
[[noreturn]] void RunIssue(const MenuEntryTable& entries = IssueMenuEntries);

// The issue's full-screen pictures: the menu and the three backdrops.
inline constexpr int kIssuePictureCount = 4;
// The file name the export gives picture `index` ("menu.png", ...).
std::string_view IssuePictureFileName(int index);
// Shows picture `index` as the issue shows it: mode 13h, the menu palette in
// the DAC, the picture in video memory.
void ShowIssuePicture(int index);
