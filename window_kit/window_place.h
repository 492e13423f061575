// Where the magazine's window stands, handed to a child program (the intro)
// so that it opens in the very same place, as the intro took over the one
// screen on DOS. The magazine sets TESSARON_WINDOW in the child's
// environment; programs that do not know it ignore it.
#pragma once

#include <optional>
#include <string>

namespace host {

inline constexpr const char* kWindowPlaceVariable = "TESSARON_WINDOW";
// The magazine's window title, which the intro takes too when it takes over.
inline constexpr const char* kMagazineWindowTitle = "Tessaron - Issue 7";

struct WindowPlace {
  int x = 0;  // the window's top left on the desktop, in points
  int y = 0;
  int width = 0;  // its size in points
  int height = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

// "X,Y,WIDTH,HEIGHT,windowed" or "...,fullscreen".
std::string FormatWindowPlace(const WindowPlace& place);
// Nothing for text that is not in that form or has no positive size.
std::optional<WindowPlace> ParseWindowPlace(const char* text);

}  // namespace host
