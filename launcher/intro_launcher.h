// The intro launcher: a notice, the intro program run as a child, and back
// to the menu.
#pragma once

#include <string_view>

void RunIntroLauncher();

// The notice's fourth line: 19 characters naming the intro's author,
// compiled from content/intro_notice.txt.
extern const std::string_view IntroNoticeAuthorLine;
