// Runs the issue program on a machine, as DOS started it from the prompt.
// Both hosts run it through here, and so do the tests.
#pragma once

#include <functional>
#include <string>

#include "pc/machine.h"

namespace host {

struct RunOutcome {
  int exit_status = 0;         // the program's exit code, or the host's stop status
  bool program_ended = false;  // false: the host stopped the run
  std::string message;         // why the host stopped it
};

// For a run that has to go through the whole issue (the export's, the film's):
// empty when the program ended with exit status 0, else why it did not (the
// host's message, or the exit status).
std::string WhyNotCompleted(const RunOutcome& outcome);

// Attaches the machine, writes the DOS prompt that started the program, runs
// `program` until the program ends or the host stops it, and detaches the
// machine again.
RunOutcome RunProgram(pc::Machine& machine, const std::function<void()>& program);

// RunProgram with the issue itself: RunIssue with the issue's own entries.
RunOutcome RunIssueProgram(pc::Machine& machine);

}  // namespace host
