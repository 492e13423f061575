// The program's entry: from the DOS console to the menu.
#pragma once

// Never returns: the program ends inside the menu, or after a failed music
// start.
[[noreturn]] void RunIssue();
