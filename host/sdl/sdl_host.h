// The window host: a real window, keyboard, mouse and audio through SDL2.
#pragma once

#include "host/options.h"

namespace host {

// Runs the issue in a window; returns the process's exit status.
int RunSdl(const Options& options);

}  // namespace host
