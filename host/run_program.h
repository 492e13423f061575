// Runs the issue program on a machine, as DOS started it from the prompt.
#pragma once

#include <string>

#include "pc/machine.h"

namespace host {

struct RunOutcome {
  int exit_status = 0;   // the program's exit code, or the host's stop status
  bool program_ended = false;  // false: the host stopped the run
  std::string message;   // why the host stopped it
};

// Attaches the machine, writes the DOS prompt that started the program, runs
// RunIssue until the program ends or the host stops it.
RunOutcome RunIssueProgram(pc::Machine& machine);

}  // namespace host
