// SIGINT and SIGTERM end the window run as closing the window does. The
// handler only notes the signal and wakes the host from whatever wait it is
// in; the host looks at the note whenever a wait or a look at the window
// ends, so the run stops at once rather than at the end of a long wait.
#pragma once

namespace host {

// Takes over SIGINT and SIGTERM unless they are ignored (a program started
// in the background keeps ignoring SIGINT). Call before SDL_Init with
// SDL_HINT_NO_SIGNAL_HANDLERS set, so that SDL leaves them alone.
void CatchStopSignals();

// Whether one of them came.
bool StopSignalled();

// A descriptor that becomes readable when one came and stays so, for a
// host that sleeps in a poll of its own; -1 before CatchStopSignals or
// without a pipe.
int StopSignalFd();

}  // namespace host
