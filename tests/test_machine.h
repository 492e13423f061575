// A machine on the headless host for tests: runs the whole program from a
// script, or attaches the machine so that single procedures can be called.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_machine.h"
#include "pc/machine.h"
#include "scenario_script.h"
#include "shell/menu_entries.h"
#include "trace_events.h"

struct TestMachineOptions {
  std::string script;  // in the format of host/headless/script.h
  bool sound_blaster = false;
  int sound_blaster_reads = 1;
  std::filesystem::path directory;  // empty: a fresh empty directory
  uint32_t child_run_ms = 0;
  int child_exit_code = 0;
  std::function<void(uint32_t ms)> wait_observer;
  std::function<void(const int16_t* samples, size_t count)> audio_sink;
  std::function<void(const std::string& line)> trace_observer;
  pc::ConsoleTiming console = pc::PeriodConsoleTiming();
  pc::OutputFile* standard_output = nullptr;  // redirected standard output
};

class TestMachine {
 public:
  explicit TestMachine(const TestMachineOptions& options = {});
  ~TestMachine();

  // Runs the issue from the DOS prompt until it ends or the script runs out,
  // with the issue's own menu entries or with stand-ins.
  host::RunOutcome Run();
  host::RunOutcome Run(const MenuEntryTable& entries);

  // Attaches the machine for calling procedures directly (detached again by
  // the destructor).
  void Attach();

  pc::Machine& machine() { return headless_->machine(); }
  host::HeadlessHost& host() { return headless_->host(); }
  const std::vector<std::string>& trace() const { return trace_; }

  // The trace read back as events; all of them, or those whose name and
  // first arguments are `pattern`'s ("dac-load 0 64", "key").
  std::vector<TraceEvent> Events() const { return ParseTrace(trace_); }
  std::vector<TraceEvent> Events(const std::string& pattern) const;
  // The event part of a trace line, as written.
  static std::string EventOf(const std::string& line);
  // The text of a row of the 80 x 25 text cells, trailing blanks removed.
  std::string TextRow(int row) const;

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
  bool own_directory_ = false;
  std::unique_ptr<host::HeadlessMachine> headless_;
  std::vector<std::string> trace_;
};

// Writes a file into a test directory.
void WriteTestFile(const std::filesystem::path& path, const std::string& bytes);
// A minimal valid 4-channel module: one empty pattern, no samples.
std::string MinimalModule();
