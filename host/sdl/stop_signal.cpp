#include "host/sdl/stop_signal.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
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

// Where the host sleeps in SDL's event wait, a signal does not end it (SDL
// retries the poll for the whole time). This thread sleeps until the pipe
// is readable and puts an event in the queue, which ends the wait at once.
// It wakes for nothing else, and leaves the byte in the pipe: a host that
// sleeps in a poll of its own has the pipe among its descriptors, and a
// stop is for good.
void WakeOnSignal() {
  pollfd fd{g_wake_pipe[0], POLLIN, 0};
  for (;;) {
    const int ready = poll(&fd, 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);  // before SDL_Init: not needed, the note is looked at then
    return;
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

int StopSignalFd() { return g_wake_pipe[0]; }

}  // namespace host
