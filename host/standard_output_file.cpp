#include "host/standard_output_file.h"

namespace host {

StandardOutputFile::StandardOutputFile(const std::string& path)
    : file_(std::fopen(path.c_str(), "wb")) {}

StandardOutputFile::~StandardOutputFile() {
  if (file_) std::fclose(file_);
}

bool StandardOutputFile::Write(std::string_view bytes) {
  if (!file_) return false;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file_);
  // Flushed at once: the error of a full device shows on this write.
  const bool flushed = std::fflush(file_) == 0;
  return written == bytes.size() && flushed;
}

}  // namespace host
