// The export's directory: every file goes below it under a plain ASCII name,
// and a failed write is reported once, with the file's name and the reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/png_writer.h"
#include "pc/scanout.h"

namespace host {

// A file the export wrote, as an archive checks it.
struct WrittenFile {
  std::string name;  // relative, '/'-separated
  uint64_t size = 0;
  std::string sha256;  // of the bytes on disk, read back
  int width = 0;       // pictures only
  int height = 0;
};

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
  bool WritePicture(const std::string& name, const pc::Frame& frame,
                    const std::vector<PngText>& texts = {});
  bool WriteIndexedPicture(const std::string& name, const IndexedPicture& picture,
                           const std::vector<PngText>& texts);
  // `info`: the WAV's LIST/INFO chunk (ids and texts).
  bool WriteSound(const std::string& name, const std::vector<int16_t>& samples, int rate_hz,
                  const std::vector<std::pair<std::string, std::string>>& info = {});
  // A file that another writer put at `name` (the film): kept with its size
  // and checksum like the rest.
  bool Adopt(const std::string& name);
  std::filesystem::path PathOf(const std::string& name) const { return root_ / name; }

  const std::string& error() const { return error_; }
  // Every file written so far, in the order of writing.
  const std::vector<WrittenFile>& written() const { return written_; }

 private:
  bool PathFor(const std::string& name, std::filesystem::path& path);
  bool Fail(const std::string& message);
  // Reads back what was written to `path` and keeps its size and checksum.
  bool Record(const std::string& name, const std::filesystem::path& path, int width = 0,
              int height = 0);

  std::filesystem::path root_;
  std::string error_;
  std::vector<WrittenFile> written_;
};

}  // namespace host
