#include "host/headless/run_headless.h"

#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/headless/headless_machine.h"
#include "host/headless/wav_writer.h"
#include "host/machine_settings.h"
#include "host/run_start.h"
#include "host/trace_file.h"
#if TESSARON_HAVE_RECORD
#include "host/record/recording.h"
#endif

namespace host {

namespace {

// A script's longest: a real one is a few kilobytes, and each typed
// character becomes an event of its own, so a megabyte is room for
// thousands of minutes of keys while keeping the events in memory small.
constexpr size_t kMaxScriptBytes = 1024 * 1024;

// No output of the run may overwrite the script, the issue's files or
// another output; a message when one would.
std::string CheckOutputs(const Options& options, const HeadlessSettings& settings) {
  std::vector<NamedFile> inputs = IssueFiles(settings.directory);
  if (!options.script_file.empty()) inputs.push_back({"the script", options.script_file});
  std::vector<NamedFile> outputs;
  if (!options.trace_file.empty()) outputs.push_back({"--trace", options.trace_file});
  if (!options.wav_file.empty()) outputs.push_back({"--wav", options.wav_file});
  if (!options.record_file.empty()) outputs.push_back({"--record", options.record_file});
  std::string clash = OutputClash(inputs, outputs);
  inputs.insert(inputs.end(), outputs.begin(), outputs.end());
  std::set<std::string> shots;
  for (const ScriptEvent& event : settings.events) {
    if (event.kind != ScriptEvent::Kind::kShot || !shots.insert(event.file).second) continue;
    if (clash.empty()) clash = OutputClash(inputs, {{"the screenshot", event.file}});
  }
  return clash;
}

}  // namespace

int RunHeadless(const Options& options, uint64_t wav_max_data_bytes) {
  HeadlessSettings settings;
  const auto directory = RunIssueDirectory(options);
  if (!directory) return 2;
  settings.directory = *directory;
  if (!options.script_file.empty()) {
    std::string error;
    const std::optional<std::string> text =
        ReadWholeFile(options.script_file, kMaxScriptBytes, error);
    if (!text) {
      std::cerr << "tessaron: cannot read the script " << options.script_file << ": " << error
                << "\n";
      return 2;
    }
    try {
      settings.events = ParseScript(*text);
    } catch (const std::exception& error) {
      std::cerr << "tessaron: " << options.script_file << ": " << error.what() << "\n";
      return 2;
    }
  }
  if (const std::string clash = CheckOutputs(options, settings); !clash.empty()) {
    std::cerr << "tessaron: " << clash << "\n";
    return 2;
  }
  std::unique_ptr<WavWriter> wav;
  if (!options.wav_file.empty()) {
    wav = std::make_unique<WavWriter>(options.wav_file, settings.audio_rate_hz, wav_max_data_bytes);
    if (!wav->ok()) {
      std::cerr << "tessaron: cannot write " << options.wav_file << ": " << wav->error() << "\n";
      return 2;
    }
    settings.audio_sink = [&wav, &options](const int16_t* samples, size_t count) {
      wav->Write(samples, count);
      if (wav->full()) {
        throw pc::HostStop{2, options.wav_file +
                                  " is as long as a WAV file can be (4 GiB of samples); "
                                  "the music up to there is in it"};
      }
    };
  }
#if TESSARON_HAVE_RECORD
  std::unique_ptr<Recording> recording;
  if (!options.record_file.empty()) {
    recording = std::make_unique<Recording>();
    // The look is --look's alone: a headless film is the same wherever it
    // is made, whatever a window last kept.
    if (!recording->Open(options.record_file, {options.record_width, options.record_height},
                         settings.audio_rate_hz, ParseLook(options.look).value_or(Look::kSharp))) {
      std::cerr << "tessaron: " << recording->error() << "\n";
      return 2;
    }
    recording->Attach(settings.clock_observer, settings.audio_sink);
  }
#else
  if (!options.record_file.empty()) {
    std::cerr << "tessaron: this build has no --record (it was configured without FFmpeg's "
                 "libraries)\n";
    return 2;
  }
#endif
  if (options.open_address) {
    std::string message;
    settings.walk = WalkTo(*options.open_address, message);
    if (!message.empty()) std::cerr << "tessaron: --open: " << message << "\n";
  }
  settings.child_run_ms = options.child_run_ms;
  settings.child_exit_code = options.child_exit_code;

  HeadlessMachine headless(std::move(settings), MachineSettingsFor(options, false));

  std::unique_ptr<StandardOutputFile> output;
  if (!OpenStandardOutput(options, output)) return 2;
  if (output) headless.host().RedirectStandardOutput(output.get());

  TraceFile trace(headless.machine(), options.trace_file, /*flush_each_line=*/false);
  if (!trace.ok()) return 2;

  const RunOutcome outcome = headless.Run();
  for (const std::string& error : headless.host().errors()) {
    std::cerr << "tessaron: " << error << "\n";
  }
  if (!outcome.program_ended) std::cerr << "tessaron: " << outcome.message << "\n";
  if (wav && !wav->Close()) {
    std::cerr << "tessaron: cannot write " << options.wav_file << ": " << wav->error() << "\n";
    return 2;
  }
  if (!trace.Finish()) return 2;
#if TESSARON_HAVE_RECORD
  // A film that failed stopped the run with its message; one that did not
  // ends where the run's clock stopped.
  if (recording && !recording->failed() && !recording->Finish(headless.machine())) {
    std::cerr << "tessaron: " << recording->error() << "\n";
    return 2;
  }
  if (recording && recording->failed()) return 2;
#endif
  if (!headless.host().errors().empty()) return 2;
  return outcome.exit_status;
}

}  // namespace host
