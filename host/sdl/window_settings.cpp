/*
 * Keeps the window's volume, mute state and look between runs in a small "name = value" file.
 * WindowSettingsPath picks the file under the XDG or home configuration directory.
 * LoadWindowSettings reads it through ParseWindowSettings. SaveWindowSettings writes
 * FormatWindowSettings's text to a temporary file beside it and renames that into place.
 */
#include "host/sdl/window_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace host {
namespace {

std::string_view Trim(std::string_view text) {
  // Strips spaces, tabs and carriage returns; an all-blank text gives an empty view.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<bool> ParseYesNo(std::string_view word) {
  if (word == "yes") return true;
  if (word == "no") return false;
  return std::nullopt;
}

std::optional<int> ParseVolume(std::string_view word) {
  // Allows at most three digits and no sign, so stoi cannot throw or overflow here.
  if (word.empty() || word.size() > 3 ||
      word.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const int value = std::stoi(std::string(word));
  if (value > 100) return std::nullopt;
  // Onto the keys' steps, so that the keys reach 0 and 100 from it.
  return (value + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

}  // namespace

WindowSettings ParseWindowSettings(std::string_view text) {
  WindowSettings settings;
  // Unknown names, lines without '=' and values that fail to parse are skipped, leaving the
  // defaults. A name given twice takes its last good value.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line needs no trailing newline.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (name == "volume") {
      if (const auto volume = ParseVolume(value)) settings.volume = *volume;
    } else if (name == "muted") {
      if (const auto muted = ParseYesNo(value)) settings.muted = *muted;
    } else if (name == "look") {
      if (const auto look = ParseLook(value)) settings.look = *look;
    }
  }
  return settings;
}

std::string FormatWindowSettings(const WindowSettings& settings) {
  std::ostringstream text;
  text << "# Tessaron's window, as its keys left it (tessaron --help lists them).\n"
       << "volume = " << settings.volume << "\n"
       << "muted = " << (settings.muted ? "yes" : "no") << "\n"
       << "look = " << LookName(settings.look) << "\n";
  return text.str();
}

std::filesystem::path WindowSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
  if (config != nullptr && config[0] == '/') {
    return std::filesystem::path(config) / "tessaron" / "window.conf";
  }
  const char* home = std::getenv("HOME");
  const std::filesystem::path base =
      home != nullptr && *home != '\0' ? std::filesystem::path(home) : std::filesystem::path(".");
  return base / ".config" / "tessaron" / "window.conf";
}

WindowSettings LoadWindowSettings(const std::filesystem::path& path) {
  std::ifstream file(path);
  // A missing or unreadable file gives the defaults.
  if (!file) return {};
  std::ostringstream text;
  // A settings file is a few lines; a huge one is not ours.
  char buffer[4096];
  // Only the first 4096 bytes are parsed; a longer file loses the rest, possibly mid-line.
  file.read(buffer, sizeof buffer);
  text.write(buffer, file.gcount());
  return ParseWindowSettings(text.str());
}

bool SaveWindowSettings(const std::filesystem::path& path, const WindowSettings& settings,
                        std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(path.parent_path(), code);
  if (code) {
    error = "cannot keep the window's settings in " + path.parent_path().string() + ": " +
            code.message();
    return false;
  }
  std::string temporary = path.string() + ".XXXXXX";
  // The temporary file lies in the same directory, so the rename below replaces the old file in
  // one step. O_CLOEXEC keeps child programs from inheriting the descriptor.
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    error = "cannot keep the window's settings in " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  const std::string text = FormatWindowSettings(settings);
  const bool written =
      write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
      fsync(descriptor) == 0;
  // Saved because close may overwrite errno. The message uses it when the write failed, otherwise
  // errno from close or rename.
  const int write_errno = errno;
  const bool closed = close(descriptor) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot keep the window's settings in " + path.string() + ": " +
            std::strerror(written ? errno : write_errno);
    // The temporary file is removed on any failure after it was made.
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace host
