/*
 * Writes every export file below one root and keeps a record of each. Every write takes the same
 * path: PathFor checks the name and creates its parent directories, a writer puts the bytes down,
 * and Record reads the file back for its size and SHA-256 checksum. Every failure goes through
 * Fail, which keeps only the first message, so error() names the first thing that went wrong even
 * when later calls fail too.
 */
#include "host/export/export_directory.h"

#include <fstream>
#include <sstream>

#include "host/atomic_file.h"
#include "host/export/sha256.h"
#include "host/headless/png_writer.h"
#include "host/headless/wav_writer.h"

namespace host {
namespace {

// Accepts "ansi/screen1.png"; refuses "", "/x", "x/", "a//b", "a/../b", and any name holding a
// space or a character outside ASCII letters, digits, '-', '_', '.' and '/'.
bool PlainName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '/';
    if (!plain) return false;
  }
  return name.find("..") == std::string::npos && name.find("//") == std::string::npos;
}

}  // namespace

bool ExportDirectory::Fail(const std::string& message) {
  if (error_.empty()) error_ = message;
  return false;
}

bool ExportDirectory::Record(const std::string& name, const std::filesystem::path& path, int width,
                             int height) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  // A file that would not open leaves the stream failed, and this line reports it; an empty file
  // copies nothing but still passes, with size 0.
  if (!file) return Fail("cannot read back " + path.string());
  const std::string content = bytes.str();
  // A name written again is blanked here and dropped below, so each name keeps one entry, moved to
  // the end with the latest bytes; names are never empty, as PathFor refuses them.
  for (WrittenFile& known : written_) {
    if (known.name == name) known = {};  // written twice: the last one counts
  }
  std::erase_if(written_, [](const WrittenFile& known) { return known.name.empty(); });
  written_.push_back({name, content.size(), Sha256Hex(content), width, height});
  return true;
}

bool ExportDirectory::CheckUsable(bool force) {
  std::error_code code;
  const auto status = std::filesystem::status(root_, code);
  // A missing root passes this check: Create makes it later.
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) {
      return Fail(root_.string() + " is not a directory");
    }
    const bool empty = std::filesystem::is_empty(root_, code);
    if (code) return Fail("cannot read " + root_.string() + ": " + code.message());
    if (!empty && !force) {
      return Fail(root_.string() + " is not empty (--force writes into it all the same)");
    }
  }
  return true;
}

bool ExportDirectory::Create() {
  std::error_code code;
  std::filesystem::create_directories(root_, code);
  if (code) return Fail("cannot create " + root_.string() + ": " + code.message());
  return true;
}

bool ExportDirectory::PathFor(const std::string& name, std::filesystem::path& path) {
  if (!PlainName(name)) return Fail("refusing the file name " + name);
  path = root_ / name;
  std::error_code code;
  // Lets nested names like "screens/01-welcome-1.png" be written without creating their
  // directories in a separate step.
  std::filesystem::create_directories(path.parent_path(), code);
  if (code) return Fail("cannot create " + path.parent_path().string() + ": " + code.message());
  return true;
}

bool ExportDirectory::WriteText(const std::string& name, std::string_view bytes) {
  std::filesystem::path path;
  if (!PathFor(name, path)) return false;
  std::string message;
  if (!WriteWholeFile(path.string(), bytes, message)) return Fail(message);
  return Record(name, path);
}

bool ExportDirectory::Adopt(const std::string& name) {
  std::filesystem::path path;
  // Writes nothing itself: it only checks the name, makes sure its directory exists and records
  // the file already there, failing if that file cannot be read.
  if (!PathFor(name, path)) return false;
  return Record(name, path);
}

bool ExportDirectory::WritePicture(const std::string& name, const pc::Frame& frame,
                                   const std::vector<PngText>& texts) {
  std::filesystem::path path;
  if (!PathFor(name, path)) return false;
  std::string message;
  if (!WritePng(path.string(), frame, message, texts)) return Fail(message);
  return Record(name, path, frame.width, frame.height);
}

bool ExportDirectory::WriteIndexedPicture(const std::string& name, const IndexedPicture& picture,
                                          const std::vector<PngText>& texts) {
  std::filesystem::path path;
  if (!PathFor(name, path)) return false;
  std::string message;
  if (!WriteIndexedPng(path.string(), picture, message, texts)) return Fail(message);
  return Record(name, path, picture.width, picture.height);
}

bool ExportDirectory::WriteSound(const std::string& name, const std::vector<int16_t>& samples,
                                 int rate_hz,
                                 const std::vector<std::pair<std::string, std::string>>& info) {
  std::filesystem::path path;
  if (!PathFor(name, path)) return false;
  WavWriter wav(path.string(), rate_hz);
  wav.SetInfo(info);
  // Samples are written only if the file opened; a failed open, write or close all end in the one
  // message.
  if (wav.ok()) wav.Write(samples.data(), samples.size());
  if (!wav.ok() || !wav.Close()) return Fail("cannot write " + path.string() + ": " + wav.error());
  return Record(name, path);
}

}  // namespace host
