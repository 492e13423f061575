// The intro in a window of its own, at its own pace, until it ends or the
// reader presses a key, clicks or closes the window.
#pragma once

namespace intro {

// Returns the exit code: 0, also when no display can be opened (after one
// line on stderr).
int RunInWindow();

}  // namespace intro
