#include "host/child_process.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

#include "host/file_system.h"

extern char** environ;

namespace host {
namespace {

constexpr auto kGrace = std::chrono::seconds(2);
constexpr auto kLookInterval = std::chrono::milliseconds(5);

// The process group of the child that runs now (its id is the child's), 0
// when none runs.
std::atomic<pid_t> running_group{0};

// True while a process of the group exists (a zombie not yet reaped counts).
bool GroupAlive(pid_t group) { return kill(-group, 0) == 0 || errno == EPERM; }

// Reaps the child when it has ended; true once it is reaped.
bool Reaped(pid_t child, int& status) {
  const pid_t done = waitpid(child, &status, WNOHANG);
  return done == child || (done < 0 && errno == ECHILD);
}

// Ends what is left of the group: asked first, then made to. The child is
// reaped on the way unless it already was.
void EndGroup(pid_t group, bool child_reaped) {
  kill(-group, SIGTERM);
  const auto give_up = std::chrono::steady_clock::now() + kGrace;
  int status = 0;
  for (;;) {
    if (!child_reaped) child_reaped = Reaped(group, status);
    if (child_reaped && !GroupAlive(group)) return;
    if (std::chrono::steady_clock::now() >= give_up) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-group, SIGKILL);
  if (!child_reaped) {
    while (waitpid(group, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

// The run's end, however it comes: nothing of the child is left behind.
class GroupGuard {
 public:
  explicit GroupGuard(pid_t group) : group_(group) { running_group = group; }
  ~GroupGuard() {
    running_group = 0;
    if (!reaped_ || GroupAlive(group_)) EndGroup(group_, reaped_);
  }
  void MarkReaped() { reaped_ = true; }

 private:
  pid_t group_;
  bool reaped_ = false;
};

// In the child, between fork and exec: only calls that are safe after a
// fork of a program with threads.
void MarkDescriptorsCloseOnExec() {
#ifdef CLOSE_RANGE_CLOEXEC
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
  struct rlimit limit {};
  rlim_t last = 65536;
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < last) {
    last = limit.rlim_cur;
  }
  for (int descriptor = 3; descriptor < static_cast<int>(last); ++descriptor) {
    const int flags = fcntl(descriptor, F_GETFD);
    if (flags >= 0) fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
  }
}

[[noreturn]] void BecomeChild(pid_t parent, const char* program, char* const argv[],
                              char* const environment[], int report) {
  setpgid(0, 0);
  // Killed when the magazine dies; if it died already, go no further.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP) sigaction(signal, &defaults, nullptr);
  }
  MarkDescriptorsCloseOnExec();
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(program, argv, environment);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
  _exit(127);
}

}  // namespace

void KillRunningChildNow() {
  const pid_t group = running_group.load();
  if (group > 0) kill(-group, SIGKILL);
}

pc::ChildRun RunChildProcess(const std::filesystem::path& directory, const std::string& file,
                             const std::string& command_line,
                             const std::function<void()>& while_waiting,
                             const std::vector<std::string>& extra_environment) {
  pc::ChildRun run;
  const auto path = FindFile(directory, file);
  if (!path) {
    run.error = "file not found";
    return run;
  }
  const std::string program = path->string();
  std::string argument = command_line;
  char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
  // The program's environment, with the extra entries in place of any of
  // the same name. Built before the fork: the child only uses it.
  std::vector<std::string> extra = extra_environment;
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& e) {
      return std::string_view(e).substr(0, e.find('=')) == name;
    });
    if (!replaced) environment.push_back(*entry);
  }
  for (std::string& entry : extra) environment.push_back(entry.data());
  environment.push_back(nullptr);

  // The child tells through this pipe why exec failed; it closes unread
  // when exec succeeds.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    run.error = std::strerror(errno);
    return run;
  }
  // No handler of the magazine runs in the child before its signals are
  // back to their defaults.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) BecomeChild(parent, program.c_str(), argv, environment.data(), report[1]);
  const int fork_error = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    run.error = std::strerror(fork_error);
    return run;
  }
  // Also here: whichever of the two comes first, the group exists before
  // anything is sent to it.
  setpgid(child, child);
  GroupGuard guard(child);
  int exec_error = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    run.error = std::strerror(exec_error);
    return run;  // the guard reaps it
  }

  run.started = true;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      guard.MarkReaped();
      run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return run;
    }
    if (done < 0 && errno != EINTR) {
      run.error = std::strerror(errno);
      return run;
    }
    if (while_waiting) while_waiting();
    std::this_thread::sleep_for(kLookInterval);
  }
}

}  // namespace host
