// The sound the card plays, handed from the audio thread to the window's
// thread for the captures (the WAV key, the film). The audio thread only
// appends to a buffer under a lock held for a copy; the window's thread
// takes what came whenever it looks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace host {

class SoundTap {
 public:
  // The audio thread's side: the samples rendered, as the card plays them.
  // Nothing is kept unless the tap is open.
  void Put(const int16_t* samples, size_t count) {
    if (!open_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    // A window's thread that stopped looking (it cannot, but should it) must
    // not make the buffer grow without end: a minute at most.
    if (buffer_.size() + count > kMostSamples) return;
    buffer_.insert(buffer_.end(), samples, samples + count);
  }

  // The window's side.
  void set_open(bool open) {
    open_.store(open, std::memory_order_release);
    if (!open) {
      std::lock_guard lock(mutex_);
      buffer_.clear();
    }
  }
  bool open() const { return open_.load(std::memory_order_acquire); }
  // What came since the last call, in place of what `samples` held.
  void Take(std::vector<int16_t>& samples) {
    samples.clear();
    std::lock_guard lock(mutex_);
    samples.swap(buffer_);
  }

 private:
  static constexpr size_t kMostSamples = 48000 * 60;
  std::atomic<bool> open_{false};
  std::mutex mutex_;
  std::vector<int16_t> buffer_;
};

}  // namespace host
