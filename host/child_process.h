// Child programs as DOS ran them from a program: the file from the current
// directory, no shell, no search path, and the parent waits for its end.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/host.h"

namespace host {

// Runs `file` (matched without regard to letter case in `directory`) with
// `command_line` as its one argument and the program's environment (plus
// `extra_environment`, "NAME=value" entries that replace their names), and
// waits for it to end, calling `while_waiting` every few milliseconds (a
// window host pumps its events there). When `while_waiting` throws (the
// window was closed), the child is ended first and the exception goes on.
//
// The child gets the default handling of every signal, whatever the
// parent's, and none of the parent's files beyond the standard three. It
// runs in a process group of its own, and whatever is left of that group
// when the run ends, however it ends, is asked to end (SIGTERM) and made to
// (SIGKILL) if it has not within two seconds. Should the magazine itself
// die meanwhile (killed, crashed), the kernel kills the child.
pc::ChildRun RunChildProcess(const std::filesystem::path& directory, const std::string& file,
                             const std::string& command_line,
                             const std::function<void()>& while_waiting,
                             const std::vector<std::string>& extra_environment = {});

// Kills the process group of the child that runs now, if any, at once. Safe
// where almost nothing is (a signal handler, a handler of a lost display
// connection, just before the program must exit).
void KillRunningChildNow();

}  // namespace host
