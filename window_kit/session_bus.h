// SDL connects to the desktop's session bus as it starts (its input method
// and screen saver support use it). Where no session bus was ever started
// (no address given and none at the usual place), the D-Bus library would
// fork a helper to launch one, which fails or leaves a stray bus behind, and
// costs a process start before the window opens. Used before SDL_Init by
// both the magazine and its intro.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

namespace host {

inline void SkipSessionBusLaunch() {
  if (getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  // The desktop's per-user bus, which the D-Bus library finds by itself.
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  if (runtime != nullptr && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0) return;
  // "disabled:" makes every attempt to reach the session bus fail at once;
  // the intro started as a child inherits it.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace host
