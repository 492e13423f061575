// The window host's run: window, sound card and machine set up, the issue
// run, and what the terminal is left with afterwards.
#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "host/entry_walk.h"
#include "host/machine_settings.h"
#include "host/process_setup.h"
#include "host/run_program.h"
#include "host/run_start.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/capture_files.h"
#include "host/sdl/display_watch.h"
#include "host/sdl/presenter.h"
#include "host/sdl/quiet_sound_library.h"
#include "host/sdl/stop_signal.h"
#include "host/sdl/terminal_screen.h"
#include "host/sdl/window_host.h"
#include "host/sdl/window_settings.h"
#include "host/trace_file.h"
#include "pc/machine.h"
#include "window_kit/sdl_start.h"

namespace host {
namespace {

constexpr const char* kNoDisplay = "tessaron: no display available; try --headless\n";

struct SdlSession {
  ~SdlSession() {
    // An audio device left open to the end of the process (see
    // AudioOutput::Close) would make SDL_Quit wait for it to play out.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
      SDL_Quit();
    }
  }
};

// The audio thread renders from the machine's player: it stops before the
// machine goes away, however the run ends.
struct AudioCloser {
  AudioOutput& audio;
  ~AudioCloser() { audio.Close(); }
};

// NO_COLOR counts when it is set to anything but the empty string.
bool ColourTerminal() {
  const char* no_colour = std::getenv("NO_COLOR");
  if (!isatty(STDOUT_FILENO) || (no_colour != nullptr && *no_colour != '\0')) return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::string(term) != "dumb";
}

}  // namespace

int RunSdl(const Options& options) {
  const auto directory = RunIssueDirectory(options);
  if (!directory) return 2;
  // A page that is none is said at once; the issue starts as without one.
  EntryWalk walk;
  if (options.open_address) {
    std::string message;
    walk = WalkTo(*options.open_address, message);
    if (!message.empty()) std::cerr << "tessaron: --open: " << message << "\n";
  }
  // Redirection comes first, as DOS created the file before the program ran.
  std::unique_ptr<StandardOutputFile> output;
  if (!OpenStandardOutput(options, output)) return 2;
  std::string error;
  // A windowed program: the desktop's compositor keeps working under it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchStopSignals();
  InstallDisplayErrorHandlers();
  if (!StartVideo(error)) {
    std::cerr << kNoDisplay;
    return 2;
  }
  SdlSession session;
  // The card answers the probe when there is somewhere for its sound to go,
  // unless the options say otherwise. The look for a device comes before
  // the window, so that the window appears with the run ready behind it;
  // ALSA's reports of a machine without sound are held back for one line.
  std::optional<QuietSoundLibrary> quiet(std::in_place);
  AudioOutput audio;
  quiet.reset();
  if (!audio.open()) std::cerr << kNoSoundDevice;
  std::unique_ptr<Presenter> presenter =
      Presenter::Open({options.scale, options.fullscreen}, error);
  if (!presenter) {
    std::cerr << kNoDisplay;
    return 2;
  }
  WatchDisplay();

  CaptureSettings captures;
  // Made absolute, so that the messages name the folder whatever the
  // current directory.
  captures.directory = DefaultCaptureDirectory();
  if (!options.capture_directory.empty()) {
    std::error_code no_absolute;
    captures.directory = std::filesystem::absolute(options.capture_directory, no_absolute);
    if (no_absolute) captures.directory = options.capture_directory;
  }
  captures.settings_file = WindowSettingsPath();
  captures.look = ParseLook(options.look);
  WindowHost window_host(*presenter, audio, *directory, std::move(captures));
  window_host.Open(std::move(walk));
  pc::Machine machine(window_host, MachineSettingsFor(options, audio.open()));
  machine.player.SetOutputRate(audio.open() ? audio.rate_hz() : 44100);
  AudioCloser audio_closer{audio};

  if (output) window_host.RedirectStandardOutput(output.get());

  // Line by line: a trace of a window run is read while it runs.
  TraceFile trace(machine, options.trace_file, /*flush_each_line=*/true);
  if (!trace.ok()) return 2;

  const bool stats = std::getenv("TESSARON_STATS") != nullptr;
  if (stats) std::cerr << "tessaron: audio " << audio.Description() << "\n";
  audio.Attach(machine.player);
  const RunOutcome outcome = RunIssueProgram(machine);
  window_host.FinishCaptures(machine);

  // The reader sees the final screen at once, and the window goes before the
  // sound device.
  if (outcome.program_ended && machine.vga.mode() == kVideoModeText) {
    // Lost (a full disk, a closed pipe): said, but the magazine's own exit
    // code stands.
    if (!WriteAll(std::cout, TerminalText(machine.vga, ColourTerminal()))) {
      std::cerr << "tessaron: the final screen could not be written to standard output\n";
    }
  }
  std::ostringstream figures;
  figures << "tessaron: " << presenter->frames_presented() << " frames presented, the first at "
          << presenter->first_frame_unix_ms() << " ms since 1970, drawn by " << presenter->way()
          << "; the host clock started at " << window_host.start_unix_ms() << " ms since 1970; ";
  presenter.reset();
  audio.Close();
  if (stats) {
    std::cerr << figures.str() << "the audio device was opened " << audio.opened()
              << " times for music; " << audio.underruns() << " audio underruns ("
              << audio.lock_misses() << " renders without the player, " << audio.late_callbacks()
              << " late callbacks)\n";
  }
  if (!outcome.program_ended && outcome.exit_status != 0) {
    std::cerr << "tessaron: " << outcome.message << "\n";
  }
  if (!trace.Finish()) return 2;
  return outcome.exit_status;
}

}  // namespace host
