#include "host/sdl/quiet_sound_library.h"

#include <dlfcn.h>

namespace host {
namespace {

// libasound's error handler, as its header declares it (the library is
// reached at run time, as SDL reaches it: no build dependency on it).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler Setter(void* library) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
}

}  // namespace

QuietSoundLibrary::QuietSoundLibrary() {
  // The same library SDL opens: one handler for both.
  library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (const SetAlsaErrorHandler set = Setter(library_)) set(&IgnoreAlsaError);
}

QuietSoundLibrary::~QuietSoundLibrary() {
  // ALSA's own reports again (null restores its default handler), for a
  // device that fails later while it plays.
  if (const SetAlsaErrorHandler set = Setter(library_)) set(nullptr);
  // The library stays loaded: SDL may still hold it.
}

}  // namespace host
