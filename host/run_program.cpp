#include "host/run_program.h"

#include "pc/program_exit.h"
#include "shell/run_issue.h"

namespace host {

RunOutcome RunIssueProgram(pc::Machine& machine) {
  pc::AttachMachine(&machine);
  machine.ShowStartPrompt("C:\\TESSARON", "tessaron");
  RunOutcome outcome;
  try {
    RunIssue();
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

}  // namespace host
