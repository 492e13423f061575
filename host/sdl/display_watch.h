// The window taken away from under the program: destroyed by another client
// (a window manager's "kill", a script), or the display connection lost.
// SDL reports neither as the closing of the window, and drawing into a
// window that is gone makes Xlib end the program on the spot.
#pragma once

#include <SDL_events.h>

namespace host {

// Puts this program's handlers of X errors in place. Called before SDL_Init,
// so that SDL's own handler hands errors on to them and puts them (not
// Xlib's, which exits) back when it quits. Nothing on other video drivers.
void InstallDisplayErrorHandlers();

// Starts watching the program's window (the one window SDL has): its
// destruction comes as an event, X errors about it are kept instead of
// ending the program, and a lost display connection ends the running child
// program before Xlib ends this one.
void WatchDisplay();

// True when `event` tells that the window was destroyed, or an X error said
// that it is gone.
bool WindowGone(const SDL_Event& event);
bool WindowGone();

}  // namespace host
