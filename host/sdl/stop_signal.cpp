#include "host/sdl/stop_signal.h"

#include <csignal>

namespace host {
namespace {

volatile std::sig_atomic_t g_stop_signalled = 0;

extern "C" void NoteStopSignal(int /*signal*/) { g_stop_signalled = 1; }

void Catch(int signal) {
  if (std::signal(signal, NoteStopSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
}

}  // namespace

void CatchStopSignals() {
  Catch(SIGINT);
  Catch(SIGTERM);
}

bool StopSignalled() { return g_stop_signalled != 0; }

}  // namespace host
