// Scripts for the headless host written in the walk-through's terms: answer
// the sound question, wait for the menu, open entry N, press keys some time
// after that. Times are virtual milliseconds.
#pragma once

#include <cstdint>
#include <string>

// The console fades out and back in (2 x 520 ms) before the sound question
// waits for its reply; scripts type the reply at this time.
inline constexpr uint64_t kDeviceReplyMs = 1100;
// After the reply "1" or "2" the console fades out again (520 ms) and the
// menu's first frame starts; its frames then end every 10 ms.
inline constexpr uint64_t kMenuStartMs = kDeviceReplyMs + 520;
inline constexpr uint64_t kMenuFrameMs = 10;

// The replies to the sound question.
inline constexpr const char* kReplyPcSpeaker = "1";
inline constexpr const char* kReplyNoSound = "2";

class Script {
 public:
  // One line "at MS COMMAND" (COMMAND as in host/headless/script.h).
  Script& At(uint64_t ms, const std::string& command);
  Script& KeyAt(uint64_t ms, const std::string& key) { return At(ms, "key " + key); }
  Script& TypeAt(uint64_t ms, const std::string& text) { return At(ms, "type " + text); }
  // Types `reply` to the sound question at kDeviceReplyMs.
  Script& ReplyDevice(const std::string& reply = kReplyNoSound) {
    return TypeAt(kDeviceReplyMs, reply);
  }
  // A line at `ms` after the menu's start.
  Script& AtMenu(uint64_t ms, const std::string& command) { return At(kMenuStartMs + ms, command); }
  // Lines in the script format whose times count from `base_ms`.
  Script& After(uint64_t base_ms, const std::string& lines);
  // From the menu's first row: a Down on each frame up to `entry`'s row, then
  // Enter some frames later; opened_ms() is then the Enter's time.
  Script& OpenEntry(int entry);

  uint64_t opened_ms() const { return opened_ms_; }
  // The latest time in the script so far.
  uint64_t last_ms() const { return last_ms_; }
  const std::string& text() const { return text_; }
  operator std::string() const { return text_; }

 private:
  std::string text_;
  uint64_t opened_ms_ = 0;
  uint64_t last_ms_ = 0;
};
