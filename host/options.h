// The host's command line. The issue program reads none of it: these are the
// settings of the machine it runs on, like an emulator's.
#pragma once

#include <optional>
#include <string>

namespace host {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string script_file;  // --script FILE (headless)
  std::string trace_file;   // --trace FILE
  std::optional<bool> sound_blaster;  // --soundblaster / --no-soundblaster
  int sound_blaster_reads = 1;        // --sb-answer-after N (implies the card)
  bool fullscreen = false;            // --fullscreen
  int scale = 0;                      // --scale N, 0 = pick one
  unsigned child_run_ms = 0;          // --child-ms N (headless)
  int child_exit_code = 0;            // --child-exit N (headless)
  std::string wav_file;               // --wav FILE (headless music)
  std::string export_directory;       // --export-pictures DIR
  std::string issue_directory;        // --issue-dir DIR, empty = found beside the program
};

// Throws std::runtime_error with a one-line message for a wrong option.
Options ParseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace host
