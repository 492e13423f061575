/*
 * Runs a program body with the machine attached and turns the way it ended into a RunOutcome. A
 * normal return and a ProgramExit both count as ended. A HostStop leaves program_ended false and
 * carries the host's status and message. After any of these three the machine is detached again.
 */
#include "host/run_program.h"

#include "pc/program_exit.h"
#include "shell/issue.h"

namespace host {

RunOutcome RunProgram(pc::Machine& machine, const std::function<void()>& program) {
  pc::AttachMachine(&machine);
  machine.ShowStartPrompt("C:\\TESSARON", "tessaron");
  RunOutcome outcome;
  try {
    program();
    outcome.program_ended = true;  // returned: as if it ended with exit code 0
  } catch (const pc::ProgramExit& exit) {
    outcome.exit_status = exit.exit_code;
    outcome.program_ended = true;
  } catch (const pc::HostStop& stop) {
    // The host ends the program as closing the window would: music off.
    if (machine.player.playing()) machine.player.Stop();
    outcome.exit_status = stop.exit_status;
    outcome.message = stop.message;
    machine.Log("stop " + std::to_string(stop.exit_status));
  }
  pc::AttachMachine(nullptr);
  return outcome;
}

std::string WhyNotCompleted(const RunOutcome& outcome) {
  // A host stop with status 0 and an empty message still counts as not completed and gives "exit
  // status 0".
  if (outcome.program_ended && outcome.exit_status == 0) return "";
  return outcome.message.empty() ? "exit status " + std::to_string(outcome.exit_status)
                                 : outcome.message;
}

RunOutcome RunIssueProgram(pc::Machine& machine) {
  return RunProgram(machine, [] { RunIssue(); });
}

}  // namespace host
