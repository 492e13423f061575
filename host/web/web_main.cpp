// tessaron in a web page: the start screen, the issue, its last screen and
// an offer to start again, for as long as the page is open.
#include <memory>
#include <string>

#include "host/entry_walk.h"
#include "host/run_program.h"
#include "host/web/page_address.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "host/web/web_screen.h"
#include "host/web/web_session.h"
#include "pc/machine.h"

namespace host {

WebSession& Session() {
  static WebSession session;
  return session;
}

}  // namespace host

namespace {

// Where the page puts the issue's files before the program starts.
constexpr const char* kIssueDirectory = "/issue";
// The player's rate when the page has no audio output: the music is then
// rendered for no one, as on a PC whose speakers are off.
constexpr int kSilentRateHz = 44100;

}  // namespace

int main() {
  host::WebSession& session = host::Session();
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<host::WebScreen> screen;
  std::unique_ptr<host::WebHost> web_host;
  host::page::BindMemory();
  for (;;) {
    const host::page::StartChoice choice = host::page::AwaitStart();
    session.machine = nullptr;
    session.host = nullptr;
    machine.reset();
    session.input.Clear();
    screen = std::make_unique<host::WebScreen>();
    web_host = std::make_unique<host::WebHost>(session.input, *screen, kIssueDirectory);
    // The page's address (#rumours/2): opened after the start, as a reader
    // would walk there; a bare address opens the title screen.
    if (const std::string address = host::page::StartAddress(); !address.empty()) {
      std::string message;
      web_host->Open(host::WalkTo(address, message));
      if (!message.empty()) host::page::AddressProblem(message);
    }

    pc::MachineSettings settings;
    settings.sound_blaster.present = choice.sound_blaster;
    machine = std::make_unique<pc::Machine>(*web_host, settings);
    machine->player.SetOutputRate(choice.audio_rate_hz > 0 ? choice.audio_rate_hz : kSilentRateHz);
    if (choice.trace) {
      machine->trace.SetSink([](const std::string& line) { host::page::TraceLine(line); });
    }
    session.machine = machine.get();
    session.host = web_host.get();

    const host::RunOutcome outcome = host::RunIssueProgram(*machine);
    // The program has ended: DOS would have stopped the timer interrupt's
    // music with it.
    if (machine->player.playing()) machine->player.Stop();
    host::page::AudioFollow(false);
    web_host->ShowFinalScreen(*machine);
    host::page::AwaitRestart(outcome.exit_status, outcome.message);
  }
}
