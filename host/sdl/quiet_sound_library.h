// What a reader sees of a machine without a sound device. SDL tries the
// ALSA library when no sound server answers, and ALSA reports every device
// it could not open on stderr, about twenty lines before the window opens.
// While the device is opened those reports are held back; when none opens
// the program says so in one line of its own and runs without sound.
#pragma once

namespace host {

// Holds ALSA's reports back until the object goes; does nothing where the
// ALSA library is not installed.
class QuietSoundLibrary {
 public:
  QuietSoundLibrary();
  ~QuietSoundLibrary();
  QuietSoundLibrary(const QuietSoundLibrary&) = delete;
  QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

 private:
  void* library_ = nullptr;
};

// The one line for a machine without a sound device.
inline constexpr const char* kNoSoundDevice =
    "tessaron: no sound device found; the issue runs without sound\n";

}  // namespace host
