// The start of a run that the programs of this machine share (the headless
// run, the window, the export): the issue's directory, and the --stdout file.
// Each step says on standard error why it failed; the run then ends with
// status 2. The trace file (host/trace_file.h) is the third, opened once the
// machine stands.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "host/options.h"
#include "host/standard_output_file.h"

namespace host {

// The issue's directory of the run (--issue-dir, or found beside the
// executable); nothing, with the message said, when --issue-dir names no
// directory.
std::optional<std::filesystem::path> RunIssueDirectory(const Options& options);

// The --stdout file, created or emptied now, as DOS's redirection did before
// the program ran: in `output` (nothing without the option). False, with the
// message said, when it cannot be written.
bool OpenStandardOutput(const Options& options, std::unique_ptr<StandardOutputFile>& output);

}  // namespace host
