/*
 * Two start-up steps that each report their own failure on standard error, with a "tessaron:"
 * prefix, and return the result for the caller to act on.
 */
#include "host/run_start.h"

#include <iostream>
#include <string>

#include "host/issue_directory.h"

namespace host {

std::optional<std::filesystem::path> RunIssueDirectory(const Options& options) {
  std::string error;
  auto directory = IssueDirectory(options.issue_directory, error);
  if (!directory) std::cerr << "tessaron: " << error << "\n";
  return directory;
}

bool OpenStandardOutput(const Options& options, std::unique_ptr<StandardOutputFile>& output) {
  // Reset first so that a run without --stdout always leaves output empty.
  output.reset();
  if (options.stdout_file.empty()) return true;
  output = std::make_unique<StandardOutputFile>(options.stdout_file);
  if (output->ok()) return true;
  // The unwritable file object stays in output, and the caller decides what to do from the false
  // result.
  std::cerr << "tessaron: cannot write " << options.stdout_file << "\n";
  return false;
}

}  // namespace host
