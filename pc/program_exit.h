// How the program ends: DOS's "terminate with return code", seen from C++.
#pragma once

namespace pc {

// Thrown by EndProgram and RunTimeError; the host's runner catches it, stops
// the machine and reports `exit_code` as the process's exit status.
struct ProgramExit {
  int exit_code = 0;
};

}  // namespace pc
