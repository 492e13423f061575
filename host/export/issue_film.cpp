/*
 * Films a scripted walk through the issue: the walkthrough script is parsed into key events, a
 * recording is opened and hooked to the headless host's clock and audio, and the issue then runs
 * with a Sound Blaster present. Errors are checked in a fixed order: recording failure, then an
 * incomplete run, then finishing the film from the machine's final state.
 */
#include "host/export/issue_film.h"

#include <exception>

#include "host/headless/headless_machine.h"
#include "host/headless/script.h"
#include "host/record/recording.h"
#include "host/run_program.h"

namespace host {
namespace {

// The intro's stand-in child runs as long as the intro's notice says it
// takes, so the walk's keys after it come at the menu.
constexpr uint32_t kIntroMs = 3000;

}  // namespace

bool FilmIssue(const std::filesystem::path& file, const std::filesystem::path& issue_directory,
               std::string& error) {
  HeadlessSettings settings;
  // ParseScript reports a bad script by throwing, and its message is returned in `error`.
  try {
    settings.events = ParseScript(kWalkthroughScript);
  } catch (const std::exception& problem) {
    error = std::string("the walk through the issue: ") + problem.what();
    return false;
  }
  settings.directory = issue_directory;
  settings.child_run_ms = kIntroMs;
  Recording recording;
  if (!recording.Open(file.string(), FilmSize{}, settings.audio_rate_hz)) {
    error = recording.error();
    return false;
  }
  // This takes the settings' clock observer and audio sink before the settings are moved into the
  // machine below.
  recording.Attach(settings.clock_observer, settings.audio_sink);
  pc::MachineSettings machine_settings;
  machine_settings.sound_blaster.present = true;
  HeadlessMachine headless(std::move(settings), machine_settings);
  const RunOutcome outcome = headless.Run();
  // A recording failure is reported ahead of the run's outcome.
  if (recording.failed()) {
    error = recording.error();
    return false;
  }
  if (const std::string why = WhyNotCompleted(outcome); !why.empty()) {
    error = "the walk through the issue did not reach its end (" + why + ")";
    return false;
  }
  if (!recording.Finish(headless.machine())) {
    error = recording.error();
    return false;
  }
  return true;
}

}  // namespace host
