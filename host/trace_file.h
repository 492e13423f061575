// The --trace option: the machine's trace written to a file.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "pc/machine.h"

namespace host {

class TraceFile {
 public:
  // Opens `path` (nothing when it is empty), close-on-exec so that no child
  // program inherits it, and sends the machine's trace there; with
  // `flush_each_line` it can be read while the program runs. On failure ok()
  // is false and a one-line message is on standard error.
  TraceFile(pc::Machine& machine, const std::string& path, bool flush_each_line);
  bool ok() const { return ok_; }
  // Flushes; false (with the message) when the file could not be written.
  bool Finish();

 private:
  std::string path_;
  std::unique_ptr<FILE, int (*)(FILE*)> file_{nullptr, &std::fclose};
  bool ok_ = true;
};

}  // namespace host
