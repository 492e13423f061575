// The I/O port space. A device registers handlers for its own ports; a read
// of a port that nobody answers gives FFh, as an empty bus does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace pc {

class IoPorts {
 public:
  using ReadHandler = std::function<uint8_t(uint16_t port)>;
  using WriteHandler = std::function<void(uint16_t port, uint8_t value)>;

  void RegisterRead(uint16_t port, ReadHandler handler) { readers_[port] = std::move(handler); }
  void RegisterWrite(uint16_t port, WriteHandler handler) { writers_[port] = std::move(handler); }

  uint8_t Read(uint16_t port) const;
  void Write(uint16_t port, uint8_t value) const;

 private:
  std::map<uint16_t, ReadHandler> readers_;
  std::map<uint16_t, WriteHandler> writers_;
};

}  // namespace pc
