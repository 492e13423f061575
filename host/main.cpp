// tessaron: the issue on this machine, in a window or headless.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "host/export_pictures.h"
#include "host/headless/headless_host.h"
#include "host/headless/wav_writer.h"
#include "host/options.h"
#include "host/run_program.h"
#include "host/trace_file.h"
#if TESSARON_HAVE_SDL
#include "host/sdl/sdl_host.h"
#endif
#include "pc/machine.h"

namespace {

int RunHeadless(const host::Options& options) {
  host::HeadlessSettings settings;
  if (!options.script_file.empty()) {
    std::ifstream file(options.script_file);
    if (!file) {
      std::cerr << "tessaron: cannot read the script " << options.script_file << "\n";
      return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
      settings.events = host::ParseScript(text.str());
    } catch (const std::exception& error) {
      std::cerr << "tessaron: " << options.script_file << ": " << error.what() << "\n";
      return 2;
    }
  }
  std::unique_ptr<host::WavWriter> wav;
  if (!options.wav_file.empty()) {
    wav = std::make_unique<host::WavWriter>(options.wav_file, settings.audio_rate_hz);
    if (!wav->ok()) {
      std::cerr << "tessaron: cannot write " << options.wav_file << "\n";
      return 2;
    }
    settings.audio_sink = [&wav](const int16_t* samples, size_t count) {
      wav->Write(samples, count);
    };
  }
  const int audio_rate_hz = settings.audio_rate_hz;
  settings.child_run_ms = options.child_run_ms;
  settings.child_exit_code = options.child_exit_code;
  host::HeadlessHost headless(std::move(settings));

  pc::MachineSettings machine_settings;
  machine_settings.sound_blaster.present = options.sound_blaster.value_or(false);
  machine_settings.sound_blaster.answer_after_reads = options.sound_blaster_reads;
  pc::Machine machine(headless, machine_settings);
  machine.player.SetOutputRate(audio_rate_hz);

  host::TraceFile trace(machine, options.trace_file, /*flush_each_line=*/false);
  if (!trace.ok()) return 2;

  const host::RunOutcome outcome = host::RunIssueProgram(machine);
  headless.Finish(machine);
  for (const std::string& error : headless.errors()) std::cerr << "tessaron: " << error << "\n";
  if (!outcome.program_ended) std::cerr << "tessaron: " << outcome.message << "\n";
  if (wav && !wav->Close()) {
    std::cerr << "tessaron: cannot write " << options.wav_file << "\n";
    return 2;
  }
  if (!trace.Finish()) return 2;
  return outcome.exit_status;
}

}  // namespace

int main(int argc, char** argv) {
  host::Options options;
  try {
    options = host::ParseOptions(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "tessaron: " << error.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << host::kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "tessaron " TESSARON_VERSION "\n";
    return 0;
  }
  if (!options.export_directory.empty()) return host::ExportPictures(options.export_directory);
  if (options.headless) return RunHeadless(options);
#if TESSARON_HAVE_SDL
  return host::RunSdl(options);
#else
  std::cerr << "tessaron: this build has no window host; run it with --headless\n";
  return 2;
#endif
}
