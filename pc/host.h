// The host interface: what the emulated PC needs from the machine it runs on.
//
// A host is one folder under host/ (headless, sdl, web; the export runs the
// headless one). The PC calls these from the program's one flow of control
// only; none of them is called from the audio thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class Machine;

// What running a child program came to, as DOS reports it to the parent.
struct ChildRun {
  bool started = false;  // false: the file could not be found or run
  int exit_code = 0;     // the child's exit code when it started
  std::string error;     // why it did not start, for the trace
};

// Where standard output goes when it is redirected to a file, as
// `TESSARON > FILE` sent it on DOS. A host provides it.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all the bytes; false when they could not all be written (a full
  // disk).
  virtual bool Write(std::string_view bytes) = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Milliseconds since the program started, on the host's clock (virtual time
  // in the headless host). Never goes backwards.
  virtual uint64_t NowMs() const = 0;

  // Lets `ms` milliseconds pass. Meanwhile the host keeps delivering input
  // into the machine (keys queue up) and presenting what the screen shows.
  virtual void Wait(Machine& machine, uint32_t ms) = 0;

  // Delivers pending input into the machine. May throw HostStop to end the
  // run (window closed, script used up).
  //   kInput     a look at the input on the way (the mouse driver)
  //   kKeyboard  the program asks whether a key is pending
  //   kIdle      the program spins on the keyboard with nothing pending (a
  //              key loop or a key wait): the host may block until something
  //              happens or some time has passed
  enum class PollKind { kInput, kKeyboard, kIdle };
  virtual void Poll(Machine& machine, PollKind kind) = 0;

  // Runs `file` from the current directory as a child process with
  // `command_line`, and returns when it has ended.
  virtual ChildRun RunChild(Machine& machine, const std::string& file,
                            const std::string& command_line) = 0;

  // Reads a file of the current directory, its name matched without regard
  // to letter case; at most `max_bytes` are read. Nothing when it is missing
  // or unreadable.
  virtual std::optional<std::vector<uint8_t>> ReadFile(const std::string& name,
                                                       size_t max_bytes) = 0;

  // Standard output redirected to `file` (which outlives the run), or back
  // to the console with nullptr. While it is redirected the console never
  // sees the bytes, and the screen keeps what it shows.
  void RedirectStandardOutput(OutputFile* file) { redirected_output_ = file; }
  OutputFile* redirected_output() const { return redirected_output_; }

 private:
  OutputFile* redirected_output_ = nullptr;
};

// Thrown by a host to end the run from outside the program (the window was
// closed, a script was used up). The host's runner catches it.
struct HostStop {
  int exit_status = 0;
  std::string message;
};

}  // namespace pc
