// Child programs as DOS ran them from a program: the file from the current
// directory, no shell, no search path, and the parent waits for its end.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "pc/host.h"

namespace host {

// Runs `file` (matched without regard to letter case in `directory`) with
// `command_line` as its one argument and the program's environment, and
// waits for it to end, calling `while_waiting` every few milliseconds (a
// window host pumps its events there). When `while_waiting` throws (the
// window was closed), the child is ended first and the exception goes on.
// The child gets the default handling of interrupt and termination signals,
// whatever the parent's.
pc::ChildRun RunChildProcess(const std::filesystem::path& directory, const std::string& file,
                             const std::string& command_line,
                             const std::function<void()>& while_waiting);

}  // namespace host
