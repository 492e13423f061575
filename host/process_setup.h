// What the program makes sure of before it does anything else: the standard
// descriptors exist, a closed pipe is an error to report rather than a
// signal that kills, and a hang-up ends the run as a termination request does.
#pragma once

#include <iosfwd>
#include <string>

namespace host {

// Opens /dev/null on whichever of descriptors 0, 1 and 2 is closed. Without
// this the first file the program opens (a trace, a WAV, the display
// connection) would become "standard output" or "standard error", and
// messages would be written into it.
void EnsureStandardDescriptors();

// Ignores SIGPIPE (writes to a pipe nobody reads fail with EPIPE and are
// reported), and makes SIGHUP do what SIGTERM does: the window host then ends
// the run as when its window is closed, child program included. A hang-up
// that was already ignored (nohup) stays ignored.
void PrepareSignals();

// Writes `text` to `out` and flushes; false when it did not all get there.
bool WriteAll(std::ostream& out, const std::string& text);

}  // namespace host
