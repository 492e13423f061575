/*
 * Looks up each port's registered handler: a read with none gives FFh, a write with none is
 * dropped.
 */
#include "pc/ports.h"

namespace pc {

uint8_t IoPorts::Read(uint16_t port) const {
  const auto it = readers_.find(port);
  return it == readers_.end() ? 0xFF : it->second(port);
}

void IoPorts::Write(uint16_t port, uint8_t value) const {
  const auto it = writers_.find(port);
  if (it != writers_.end()) it->second(port, value);
}

}  // namespace pc
