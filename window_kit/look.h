// How the monitor's picture is drawn: sharp pixels, or as a CRT of the
// time showed it (scanlines, a soft spread along the lines, a little glow).
#pragma once

#include <optional>
#include <string_view>

namespace host {

enum class Look { kSharp, kCrt };

// "sharp" or "crt"; nothing for any other word.
inline std::optional<Look> ParseLook(std::string_view word) {
  if (word == "sharp") return Look::kSharp;
  if (word == "crt") return Look::kCrt;
  return std::nullopt;
}

inline const char* LookName(Look look) { return look == Look::kCrt ? "crt" : "sharp"; }

}  // namespace host
