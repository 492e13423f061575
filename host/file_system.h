// Files of the directory, as DOS found them: names matched without
// regard to letter case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The entry of `directory` whose name equals `name` ignoring case (an exact
// match first). Only plain names: a name with a path separator, "." or ".."
// finds nothing, so the program can reach no file outside the directory.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& directory,
                                              const std::string& name);

// At most `max_bytes` of the file; nothing when missing or unreadable.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& directory,
                                                  const std::string& name, size_t max_bytes);

}  // namespace host
