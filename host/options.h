// The host's command line. The issue program reads none of it: these are the
// settings of the machine it runs on, like an emulator's.
#pragma once

#include <optional>
#include <string>

namespace host {

// How fast the console draws what the program writes to standard output.
enum class ConsoleSpeed {
  kPeriod,   // as on a mid-1990s PC with the DOS console driver
  kInstant,  // at once
  kBaud,     // as a modem caller saw it arrive, at console_baud
};

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string script_file;                             // --script FILE (headless)
  std::string trace_file;                              // --trace FILE
  std::optional<bool> sound_blaster;                   // --soundblaster / --no-soundblaster
  int sound_blaster_reads = 1;                         // --sb-answer-after N (implies the card)
  bool fullscreen = false;                             // --fullscreen
  int scale = 0;                                       // --scale N, 0 = pick one
  std::string capture_directory;                       // --capture-dir DIR, empty = default
  std::string look;                                    // --look sharp|crt, empty = as kept
  unsigned child_run_ms = 0;                           // --child-ms N (headless)
  int child_exit_code = 0;                             // --child-exit N (headless)
  std::string wav_file;                                // --wav FILE (headless music)
  std::string record_file;                             // --record FILE.webm (headless film)
  int record_width = 960;                              // --record-size WxH
  int record_height = 720;                             // (even numbers)
  std::string pictures_directory;                      // --export-pictures DIR
  std::string export_directory;                        // --export DIR
  bool export_force = false;                           // --force
  bool export_music = true;                            // --export-audio wav | none
  bool export_video = false;                           // --with-video
  bool export_bag = false;                             // --bag
  std::string render_ansi_file;                        // --render-ansi FILE.ans
  std::string output_file;                             // --output FILE.png
  bool render_tall = false;                            // --tall
  ConsoleSpeed console_speed = ConsoleSpeed::kPeriod;  // --console-speed
  int console_baud = 0;                                // with ConsoleSpeed::kBaud
  std::string stdout_file;                             // --stdout FILE: standard output redirected
  std::string issue_directory;  // --issue-dir DIR, empty = found beside the program
  // --open ADDRESS: the page to open after the start (host/entry_address.h);
  // checked by the run, which starts at the title screen when it names none.
  std::optional<std::string> open_address;
};

// Throws std::runtime_error with a one-line message for a wrong option.
Options ParseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace host
