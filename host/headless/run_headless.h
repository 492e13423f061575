// The headless host's run from the command line: script, trace and music
// files, the machine, the issue.
#pragma once

#include "host/options.h"

namespace host {

// Runs the issue headless; returns the process's exit status.
int RunHeadless(const Options& options);

}  // namespace host
