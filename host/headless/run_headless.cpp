#include "host/headless/run_headless.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "host/headless/headless_machine.h"
#include "host/headless/wav_writer.h"
#include "host/issue_directory.h"
#include "host/machine_settings.h"
#include "host/standard_output_file.h"
#include "host/trace_file.h"

namespace host {

int RunHeadless(const Options& options) {
  HeadlessSettings settings;
  std::string error;
  const auto directory = IssueDirectory(options.issue_directory, error);
  if (!directory) {
    std::cerr << "tessaron: " << error << "\n";
    return 2;
  }
  settings.directory = *directory;
  if (!options.script_file.empty()) {
    std::ifstream file(options.script_file);
    if (!file) {
      std::cerr << "tessaron: cannot read the script " << options.script_file << "\n";
      return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
      settings.events = ParseScript(text.str());
    } catch (const std::exception& error) {
      std::cerr << "tessaron: " << options.script_file << ": " << error.what() << "\n";
      return 2;
    }
  }
  std::unique_ptr<WavWriter> wav;
  if (!options.wav_file.empty()) {
    wav = std::make_unique<WavWriter>(options.wav_file, settings.audio_rate_hz);
    if (!wav->ok()) {
      std::cerr << "tessaron: cannot write " << options.wav_file << "\n";
      return 2;
    }
    settings.audio_sink = [&wav](const int16_t* samples, size_t count) {
      wav->Write(samples, count);
    };
  }
  settings.child_run_ms = options.child_run_ms;
  settings.child_exit_code = options.child_exit_code;

  HeadlessMachine headless(std::move(settings), MachineSettingsFor(options, false));

  std::unique_ptr<StandardOutputFile> output;
  if (!options.stdout_file.empty()) {
    output = std::make_unique<StandardOutputFile>(options.stdout_file);
    if (!output->ok()) {
      std::cerr << "tessaron: cannot write " << options.stdout_file << "\n";
      return 2;
    }
    headless.host().RedirectStandardOutput(output.get());
  }

  TraceFile trace(headless.machine(), options.trace_file, /*flush_each_line=*/false);
  if (!trace.ok()) return 2;

  const RunOutcome outcome = headless.Run();
  for (const std::string& error : headless.host().errors()) {
    std::cerr << "tessaron: " << error << "\n";
  }
  if (!outcome.program_ended) std::cerr << "tessaron: " << outcome.message << "\n";
  if (wav && !wav->Close()) {
    std::cerr << "tessaron: cannot write " << options.wav_file << "\n";
    return 2;
  }
  if (!trace.Finish()) return 2;
  return outcome.exit_status;
}

}  // namespace host
