/*
 * Builds a machine on a headless host and runs a program on it; each Run ends by letting the host
 * take the screenshots still due on the final screen.
 */
#include "host/headless/headless_machine.h"

namespace host {

// host_ is declared before machine_, so it is built first and the machine can take it.
HeadlessMachine::HeadlessMachine(HeadlessSettings host_settings,
                                 const pc::MachineSettings& machine_settings)
    : host_(std::move(host_settings)), machine_(host_, machine_settings) {
  // The player must render at the host's rate before any run produces music.
  machine_.player.SetOutputRate(host_.audio_rate_hz());
}

RunOutcome HeadlessMachine::Run() {
  RunOutcome outcome = RunIssueProgram(machine_);
  host_.Finish(machine_);
  return outcome;
}

RunOutcome HeadlessMachine::Run(const std::function<void()>& program) {
  RunOutcome outcome = RunProgram(machine_, program);
  host_.Finish(machine_);
  return outcome;
}

}  // namespace host
