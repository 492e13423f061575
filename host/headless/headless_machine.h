// A machine on the headless host, wired as every headless run wires it: the
// command line's runs and the tests' alike.
#pragma once

#include <functional>

#include "host/headless/headless_host.h"
#include "host/run_program.h"
#include "pc/machine.h"

namespace host {

class HeadlessMachine {
 public:
  HeadlessMachine(HeadlessSettings host_settings, const pc::MachineSettings& machine_settings);
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  HeadlessHost& host() { return host_; }
  pc::Machine& machine() { return machine_; }

  // Runs `program` (the issue unless told otherwise) from the DOS prompt
  // until it ends or the script stops it, then takes the screenshots that
  // the script still asks for.
  RunOutcome Run();
  RunOutcome Run(const std::function<void()>& program);

 private:
  HeadlessHost host_;
  pc::Machine machine_;
};

}  // namespace host
