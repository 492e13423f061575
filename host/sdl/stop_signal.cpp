#include "host/sdl/stop_signal.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>

namespace host {
namespace {

volatile std::sig_atomic_t g_stop_signalled = 0;
// The handler's way to the waker: one byte down a pipe.
int g_wake_pipe[2] = {-1, -1};

extern "C" void NoteStopSignal(int /*signal*/) {
  g_stop_signalled = 1;
  if (g_wake_pipe[1] >= 0) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_wake_pipe[1], &byte, 1);
    errno = saved;
  }
}

void Catch(int signal) {
  if (std::signal(signal, NoteStopSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
}

// The host sleeps in SDL's event wait, which a signal does not end (it
// retries the poll for the whole time). This thread sleeps on the pipe and
// puts an event in the queue when a signal came, which ends the wait at
// once. It wakes for nothing else.
void WakeOnSignal() {
  char byte = 0;
  for (;;) {
    const ssize_t got = read(g_wake_pipe[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);  // before SDL_Init: not needed, the note is looked at then
  }
}

}  // namespace

void CatchStopSignals() {
  // Close-on-exec: a child program has no business with it.
  if (g_wake_pipe[0] < 0 && pipe2(g_wake_pipe, O_CLOEXEC) == 0) {
    // The handler never blocks on a full pipe: one byte in it wakes enough.
    fcntl(g_wake_pipe[1], F_SETFL, O_NONBLOCK);
    try {
      std::thread(WakeOnSignal).detach();
    } catch (const std::system_error&) {
      // No thread: the note is still looked at after each wait.
    }
  }
  Catch(SIGINT);
  Catch(SIGTERM);
}

bool StopSignalled() { return g_stop_signalled != 0; }

}  // namespace host
