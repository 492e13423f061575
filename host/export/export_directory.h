// The export's directory: every file goes below it under a plain ASCII name,
// and a failed write is reported once, with the file's name and the reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/scanout.h"

namespace host {

class ExportDirectory {
 public:
  explicit ExportDirectory(std::filesystem::path root) : root_(std::move(root)) {}

  // Refuses a directory that holds anything unless `force`, and a path that
  // is not a directory. False with error() set.
  bool CheckUsable(bool force);
  // Creates it when missing.
  bool Create();

  // `name` is relative, '/'-separated, of letters, digits, '-', '_' and '.'
  // only, never "..": nothing can land outside the directory.
  bool WriteText(const std::string& name, std::string_view bytes);
  bool WritePicture(const std::string& name, const pc::Frame& frame);
  bool WriteSound(const std::string& name, const std::vector<int16_t>& samples, int rate_hz);

  const std::string& error() const { return error_; }

 private:
  bool PathFor(const std::string& name, std::filesystem::path& path);
  bool Fail(const std::string& message);

  std::filesystem::path root_;
  std::string error_;
};

}  // namespace host
