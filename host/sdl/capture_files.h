// Where the window's captures go and what they are called: a folder of the
// reader's pictures, files tessaron-0001.png, tessaron-0002.wav and so on,
// numbered on from the highest number already there, each written under a
// temporary name and given its own only when whole, never over another file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The pictures folder that a desktop's user-dirs.dirs names (the line
// XDG_PICTURES_DIR="$HOME/Pictures"), with $HOME put in; nothing when the
// file names none, or names the home folder itself (which means "none").
std::optional<std::filesystem::path> PicturesFromUserDirs(std::string_view user_dirs,
                                                          const std::filesystem::path& home);

// The captures' folder when --capture-dir does not name one: Tessaron/ in
// the desktop's pictures folder (as `xdg-user-dir PICTURES` finds it, from
// $XDG_CONFIG_HOME/user-dirs.dirs), else in ~/Pictures.
std::filesystem::path DefaultCaptureDirectory();

// The number of a capture's file name ("tessaron-0012.png" is 12), or
// nothing for any other name.
std::optional<int> CaptureNumber(std::string_view file_name);

// The name of capture `number` with `extension` ("png"): tessaron-0001.png;
// numbers past 9999 take more digits.
std::string CaptureName(int number, std::string_view extension);

class CaptureFolder {
 public:
  explicit CaptureFolder(std::filesystem::path directory) : directory_(std::move(directory)) {}
  const std::filesystem::path& directory() const { return directory_; }

  // Makes the folder if need be and gives a temporary path in it to write
  // a capture with `extension` into; nothing, with `error` set, when the
  // folder cannot be made or written.
  std::optional<std::filesystem::path> Begin(std::string_view extension, std::string& error);

  // Gives the finished `temporary` file the next free capture name (never
  // one that is there already) and returns that name; nothing, with `error`
  // set and the temporary file removed, when it cannot.
  std::optional<std::string> Finish(const std::filesystem::path& temporary,
                                    std::string_view extension, std::string& error);

  // Removes a temporary file that will not be finished.
  static void Abandon(const std::filesystem::path& temporary);

 private:
  // One more than the highest capture number in the folder.
  int NextNumber() const;

  std::filesystem::path directory_;
};

}  // namespace host
