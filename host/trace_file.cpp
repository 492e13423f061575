/*
 * Opens the trace file and sends each of the machine's trace lines into it, newline-terminated;
 * Finish flushes and reports whether everything reached the file.
 */
#include "host/trace_file.h"

#include <iostream>

namespace host {

TraceFile::TraceFile(pc::Machine& machine, const std::string& path, bool flush_each_line)
    : path_(path) {
  if (path.empty()) return;
  file_.reset(std::fopen(path.c_str(), "we"));
  if (!file_) {
    std::cerr << "tessaron: cannot write the trace " << path << "\n";
    ok_ = false;
    return;
  }
  // The sink captures this, so the TraceFile must outlive the machine's tracing.
  machine.trace.SetSink([this, flush_each_line](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fputc('\n', file_.get());
    if (flush_each_line) std::fflush(file_.get());
  });
}

bool TraceFile::Finish() {
  // No file here means either no trace was asked for or opening failed and was already reported.
  if (!file_) return ok_;
  const bool written = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
  if (!written) {
    std::cerr << "tessaron: cannot write the trace " << path_ << "\n";
    return false;
  }
  return true;
}

}  // namespace host
