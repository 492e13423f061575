// Standard output redirected to a file, the host's side of `--stdout FILE`
// (what `TESSARON > FILE` did on DOS).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "pc/host.h"

namespace host {

class StandardOutputFile : public pc::OutputFile {
 public:
  // Creates or empties the file, as DOS's redirection did before the program
  // started. ok() says whether it could.
  explicit StandardOutputFile(const std::string& path);
  ~StandardOutputFile() override;
  StandardOutputFile(const StandardOutputFile&) = delete;
  StandardOutputFile& operator=(const StandardOutputFile&) = delete;

  bool ok() const { return file_ != nullptr; }
  // Each write reaches the file before it returns, so a full disk fails the
  // write that met it and everything written before stays in the file.
  bool Write(std::string_view bytes) override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace host
