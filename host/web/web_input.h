// The page's keys and pointer, queued as the page's events arrive and handed
// to the machine when the program next reaches the host (a wait or a poll),
// as a window's events are.
#pragma once

#include <cstdint>
#include <deque>

#include "host/key_table.h"
#include "pc/machine.h"

namespace host {

struct PageEvent {
  enum class Kind : uint8_t { kKeyDown, kKeyUp, kPointer };
  Kind kind = Kind::kPointer;
  Key key = Key::kNone;
  KeyModifiers modifiers;
  bool repeat = false;
  // kPointer: driver units and buttons (bit 0 left, 1 right, 2 middle).
  int x = 0;
  int y = 0;
  uint16_t buttons = 0;
};

class WebInput {
 public:
  void Push(const PageEvent& event);

  // Hands what is queued to the machine: keys through the US key table into
  // the BIOS buffer, the pointer to the mouse driver (which keeps a quick
  // tap's press until the program has read the buttons).
  void Deliver(pc::Machine& machine);

  // While a child program has the screen: takes everything queued, moves
  // the pointer, keeps the keys from the machine, and tells whether a key
  // went down or a button was pressed.
  bool TakeForChild(pc::Machine& machine);

  bool empty() const { return queue_.empty(); }
  void Clear();

 private:
  void TakeKey(const PageEvent& event, pc::Machine& machine, bool to_machine);

  std::deque<PageEvent> queue_;
  KeyTranslator keys_;
  uint16_t buttons_ = 0;
};

}  // namespace host
