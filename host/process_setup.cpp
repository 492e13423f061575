#include "host/process_setup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

namespace host {
namespace {

void HangUp(int /*signal*/) {
  // Whoever handles termination (the window host's event loop, or the
  // default action) handles the hang-up the same way.
  const int saved = errno;
  raise(SIGTERM);
  errno = saved;
}

}  // namespace

void EnsureStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the one just found closed.
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
}

void PrepareSignals() {
  signal(SIGPIPE, SIG_IGN);
  struct sigaction current {};
  if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction hang_up {};
  hang_up.sa_handler = HangUp;
  sigemptyset(&hang_up.sa_mask);
  hang_up.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &hang_up, nullptr);
}

bool WriteAll(std::ostream& out, const std::string& text) {
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace host
