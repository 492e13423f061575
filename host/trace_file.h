// The --trace option: the machine's trace written to a file.
#pragma once

#include <fstream>
#include <string>

#include "pc/machine.h"

namespace host {

class TraceFile {
 public:
  // Opens `path` (nothing when it is empty) and sends the machine's trace
  // there; with `flush_each_line` it can be read while the program runs.
  // On failure ok() is false and a one-line message is on standard error.
  TraceFile(pc::Machine& machine, const std::string& path, bool flush_each_line);
  bool ok() const { return ok_; }
  // Flushes; false (with the message) when the file could not be written.
  bool Finish();

 private:
  std::string path_;
  std::ofstream file_;
  bool ok_ = true;
};

}  // namespace host
