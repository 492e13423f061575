/*
 * Turns a WindowPlace into one comma-separated text and back, as "x,y,width,height,mode". The
 * parser reads the form the formatter writes, but turns away non-positive sizes and any mode word
 * other than the two.
 */
#include "window_kit/window_place.h"

#include <cstdio>
#include <cstring>

namespace host {

std::string FormatWindowPlace(const WindowPlace& place) {
  return std::to_string(place.x) + "," + std::to_string(place.y) + "," +
         std::to_string(place.width) + "," + std::to_string(place.height) + "," +
         (place.fullscreen ? "fullscreen" : "windowed");
}

std::optional<WindowPlace> ParseWindowPlace(const char* text) {
  if (text == nullptr) return std::nullopt;
  WindowPlace place;
  char mode[16] = {};
  int used = 0;
  // %15[a-z] fills at most 15 letters of mode, leaving its terminator; %n records the characters
  // used, so trailing text like "windowed2" is rejected.
  if (std::sscanf(text, "%d,%d,%d,%d,%15[a-z]%n", &place.x, &place.y, &place.width, &place.height,
                  mode, &used) != 5 ||
      text[used] != '\0') {
    return std::nullopt;
  }
  if (place.width <= 0 || place.height <= 0) return std::nullopt;
  if (std::strcmp(mode, "fullscreen") == 0) {
    place.fullscreen = true;
  } else if (std::strcmp(mode, "windowed") != 0) {
    return std::nullopt;
  }
  return place;
}

}  // namespace host
