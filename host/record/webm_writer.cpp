/*
 * Loads the film encoder from a separate shared module the first time a writer opens, and hands
 * all the writer's work to the encoding that module creates. ModulePlaces lists the candidate
 * paths, found from the executable's own folder. LoadModule tries them in order, keeps the first
 * that opens and exports the entry, and caches it for the rest of the process. Open must succeed
 * before picture, AddPicture, AddSound or Finish are called, since these call straight through
 * encoding_.
 */
#include "host/record/webm_writer.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace host {
namespace {

constexpr const char* kModuleName = "libtessaron_webm.so";

// Where the module may lie: beside the program (a build tree), then in the
// installed program's library folder, found from the program's own folder.
std::vector<std::filesystem::path> ModulePlaces() {
  std::vector<std::filesystem::path> places;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the executable's path cannot be read, the list is empty, so LoadModule reports the "not
  // beside the program" message.
  if (error) return places;
  places.push_back(program.parent_path() / kModuleName);
  places.push_back(program.parent_path() / TESSARON_MODULE_DIR_FROM_BIN / kModuleName);
  return places;
}

// Loaded once and kept to the end of the process.
NewWebmEncodingFunction* LoadModule(std::string& error) {
  static NewWebmEncodingFunction* loaded = nullptr;
  // Later writers reuse the cached entry and never search again.
  if (loaded != nullptr) return loaded;
  std::string reasons;
  for (const std::filesystem::path& place : ModulePlaces()) {
    std::error_code ignored;
    // A missing candidate adds no reason, so reasons stays empty only when no candidate file
    // exists.
    if (!std::filesystem::exists(place, ignored)) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      // Each failed place appends its own text; two failures give "; first; second" after the
      // module name.
      reasons += std::string("; ") + dlerror();
      continue;
    }
    auto* entry = reinterpret_cast<NewWebmEncodingFunction*>(dlsym(module, kNewWebmEncoding));
    if (entry == nullptr) {
      reasons += "; " + place.string() + " has no " + kNewWebmEncoding;
      // A module without the entry is closed again, so it stays loaded only when it is used.
      dlclose(module);
      continue;
    }
    loaded = entry;
    return loaded;
  }
  error = std::string("cannot load the film's encoder ") + kModuleName +
          (reasons.empty() ? " (not beside the program nor in its library folder)" : reasons);
  return nullptr;
}

}  // namespace

WebmWriter::WebmWriter() = default;
WebmWriter::~WebmWriter() = default;

bool WebmWriter::Open(const std::string& path, const WebmSettings& settings) {
  // On failure error_ holds the reason, and error() returns it while encoding_ is still empty.
  NewWebmEncodingFunction* make = LoadModule(error_);
  if (make == nullptr) return false;
  encoding_.reset(make());
  return encoding_->Open(path, settings);
}

}  // namespace host
