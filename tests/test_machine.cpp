/*
 * Builds one headless machine per test and records its trace. The constructor chooses or creates a
 * working directory, converts the options into host and machine settings, and installs a trace
 * sink that appends every line to trace_ and forwards it to an optional observer. After Run,
 * Events and TextRow read back that record and the screen. Attach makes the machine current for
 * direct procedure calls, and the destructor detaches it and deletes any directory it created.
 */
#include "test_machine.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "host/headless/script.h"
#include "shell/issue.h"

namespace {
// Together with the process id, this gives each machine its own directory name, even across
// threads.
std::atomic<int> g_directory_counter{0};
}

TestMachine::TestMachine(const TestMachineOptions& options) {
  // Only a directory created here is owned and later removed; a supplied directory is left alone.
  if (options.directory.empty()) {
    directory_ =
        std::filesystem::temp_directory_path() /
        ("tessaron-test-" + std::to_string(getpid()) + "-" + std::to_string(g_directory_counter++));
    std::filesystem::create_directories(directory_);
    own_directory_ = true;
  } else {
    directory_ = options.directory;
  }
  host::HeadlessSettings settings;
  settings.events = host::ParseScript(options.script);
  settings.directory = directory_;
  settings.child_run_ms = options.child_run_ms;
  settings.child_exit_code = options.child_exit_code;
  settings.wait_observer = options.wait_observer;
  settings.audio_sink = options.audio_sink;
  pc::MachineSettings machine_settings;
  machine_settings.sound_blaster.present = options.sound_blaster;
  machine_settings.sound_blaster.answer_after_reads = options.sound_blaster_reads;
  machine_settings.console = options.console;
  headless_ = std::make_unique<host::HeadlessMachine>(std::move(settings), machine_settings);
  host().RedirectStandardOutput(options.standard_output);
  // The sink captures `this`, so the trace has to stay in this object for as long as headless_
  // lives.
  machine().trace.SetSink([this, observer = options.trace_observer](const std::string& line) {
    trace_.push_back(line);
    if (observer) observer(line);
  });
}

TestMachine::~TestMachine() {
  // Detaches whether or not Attach was called.
  pc::AttachMachine(nullptr);
  if (own_directory_) {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(directory_, error);
  }
}

host::RunOutcome TestMachine::Run() { return headless_->Run(); }

host::RunOutcome TestMachine::Run(const MenuEntryTable& entries) {
  return headless_->Run([&entries] { RunIssue(entries); });
}

void TestMachine::Attach() { pc::AttachMachine(&machine()); }

std::string TestMachine::EventOf(const std::string& line) {
  const size_t space = line.find(' ');
  // Drops the time up to the first space; a line with no space gives "".
  return space == std::string::npos ? "" : line.substr(space + 1);
}

std::vector<TraceEvent> TestMachine::Events(const std::string& pattern) const {
  std::vector<TraceEvent> found;
  for (const std::string& line : trace_) {
    TraceEvent event = ParseTraceLine(line);
    if (event.Matches(pattern)) found.push_back(std::move(event));
  }
  return found;
}

std::string TestMachine::TextRow(int row) const {
  std::string text;
  for (int column = 0; column < pc::kTextColumns; ++column) {
    text += static_cast<char>(headless_->machine().vga.CellAt(column, row).character);
  }
  // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, which gives "".
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void WriteTestFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

std::string MinimalModule() {
  // 1084 header bytes, then one 1024-byte pattern: 64 rows of 4 channels at 4 bytes per note.
  std::string module(1084 + 1024, '\0');
  for (int sample = 0; sample < 31; ++sample) {
    // Offset 20 + 30k + 29 is the low byte of sample k's big-endian loop length, set to 1 for each
    // of the 31 samples.
    module[20 + sample * 30 + 29] = 1;  // loop length 1 word: no loop
  }
  module[950] = 1;    // song length
  module[951] = 127;  // restart byte
  // The "M.K." tag at offset 1080 marks a 31-sample, 4-channel module.
  module.replace(1080, 4, "M.K.");
  return module;
}
