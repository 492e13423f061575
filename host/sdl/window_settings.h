// What the window keeps between runs: the sound's volume, whether it is
// muted, and the look of the picture. A small text file,
// $XDG_CONFIG_HOME/tessaron/window.conf (~/.config when that is not set),
// of "name = value" lines; what it does not name, or names wrongly, keeps
// its default, so a damaged file costs a setting, never the run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "window_kit/look.h"

namespace host {

struct WindowSettings {
  int volume = 100;  // per cent, 0 to 100 in steps of kVolumeStep
  bool muted = false;
  Look look = Look::kSharp;
  bool operator==(const WindowSettings&) const = default;
};

constexpr int kVolumeStep = 10;

WindowSettings ParseWindowSettings(std::string_view text);
std::string FormatWindowSettings(const WindowSettings& settings);

// The file's place.
std::filesystem::path WindowSettingsPath();

// The settings in `path`; the defaults when it is not there or unreadable.
WindowSettings LoadWindowSettings(const std::filesystem::path& path);
// Writes them (under a temporary name, then renamed), the folder made if
// need be; false with `error` set when that cannot be done.
bool SaveWindowSettings(const std::filesystem::path& path, const WindowSettings& settings,
                        std::string& error);

}  // namespace host
