#include "host/file_system.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace host {
namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::filesystem::path> FindFile(const std::filesystem::path& directory,
                                              const std::string& name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::error_code error;
  const auto exact = directory / name;
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (EqualIgnoringCase(entry.path().filename().string(), name) &&
        entry.is_regular_file(error)) {
      return entry.path();
    }
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& directory,
                                                  const std::string& name, size_t max_bytes) {
  const auto path = FindFile(directory, name);
  if (!path) return std::nullopt;
  // C's stdio rather than a stream: the web edition then carries no locale
  // machinery for reading one file.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path->c_str(), "rb"),
                                                             &std::fclose);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes(max_bytes);
  const size_t count = std::fread(bytes.data(), 1, max_bytes, file.get());
  if (std::ferror(file.get())) return std::nullopt;
  bytes.resize(count);
  return bytes;
}

}  // namespace host
