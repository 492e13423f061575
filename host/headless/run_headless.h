// The headless host's run from the command line: script, trace and music
// files, the machine, the issue.
#pragma once

#include <cstdint>

#include "host/headless/wav_writer.h"
#include "host/options.h"

namespace host {

// Runs the issue headless; returns the process's exit status. A --wav that
// reaches `wav_max_data_bytes` of samples (the format's limit unless a test
// says otherwise) stops the run with status 2.
int RunHeadless(const Options& options, uint64_t wav_max_data_bytes = kWavMaxDataBytes);

}  // namespace host
