#include "host/trace_file.h"

#include <iostream>

namespace host {

TraceFile::TraceFile(pc::Machine& machine, const std::string& path, bool flush_each_line)
    : path_(path) {
  if (path.empty()) return;
  file_.open(path);
  if (!file_) {
    std::cerr << "tessaron: cannot write the trace " << path << "\n";
    ok_ = false;
    return;
  }
  machine.trace.SetSink([this, flush_each_line](const std::string& line) {
    file_ << line << '\n';
    if (flush_each_line) file_.flush();
  });
}

bool TraceFile::Finish() {
  if (!file_.is_open()) return ok_;
  file_.flush();
  if (!file_) {
    std::cerr << "tessaron: cannot write the trace " << path_ << "\n";
    return false;
  }
  return true;
}

}  // namespace host
