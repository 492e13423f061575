#include "host/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "host/file_system.h"

extern char** environ;

namespace host {
namespace {

// The run is being abandoned (the window was closed): the child is asked to
// end, and made to if it does not within a moment.
void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= give_up) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

pc::ChildRun RunChildProcess(const std::filesystem::path& directory, const std::string& file,
                             const std::string& command_line,
                             const std::function<void()>& while_waiting) {
  pc::ChildRun run;
  const auto path = FindFile(directory, file);
  if (!path) {
    run.error = "file not found";
    return run;
  }
  const std::string program = path->string();
  std::string argument = command_line;
  char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int error = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    run.error = std::strerror(error);
    return run;
  }
  run.started = true;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return run;
    }
    if (done < 0 && errno != EINTR) {
      run.error = std::strerror(errno);
      return run;
    }
    try {
      if (while_waiting) while_waiting();
    } catch (...) {
      EndChild(child);
      throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace host
