#include "host/web/web_input.h"

namespace host {
namespace {

// A reader who holds a key down fills the queue with repeats; what the
// program cannot take in time is dropped, as a full BIOS buffer did.
constexpr size_t kQueueLimit = 256;

}  // namespace

void WebInput::Push(const PageEvent& event) {
  if (queue_.size() >= kQueueLimit) return;
  queue_.push_back(event);
}

void WebInput::Clear() {
  queue_.clear();
  keys_ = KeyTranslator{};
  buttons_ = 0;
}

void WebInput::TakeKey(const PageEvent& event, pc::Machine& machine, bool to_machine) {
  const auto stroke = event.kind == PageEvent::Kind::kKeyUp
                          ? keys_.Release(event.key)
                          : keys_.Press(event.key, event.modifiers);
  // A full BIOS buffer loses the key and beeps.
  if (stroke && to_machine && !machine.keyboard.Push(*stroke)) machine.RingBell(1);
}

void WebInput::Deliver(pc::Machine& machine) {
  while (!queue_.empty()) {
    const PageEvent event = queue_.front();
    queue_.pop_front();
    if (event.kind == PageEvent::Kind::kPointer) {
      buttons_ = event.buttons;
      machine.mouse.Move(event.x, event.y, buttons_);
    } else {
      TakeKey(event, machine, true);
    }
  }
}

bool WebInput::TakeForChild(pc::Machine& machine) {
  bool pressed = false;
  while (!queue_.empty()) {
    const PageEvent event = queue_.front();
    queue_.pop_front();
    if (event.kind == PageEvent::Kind::kPointer) {
      if ((event.buttons & static_cast<uint16_t>(~buttons_)) != 0) pressed = true;
      buttons_ = event.buttons;
      machine.mouse.Move(event.x, event.y, buttons_);
      continue;
    }
    if (event.kind == PageEvent::Kind::kKeyDown && !event.repeat) pressed = true;
    TakeKey(event, machine, false);
  }
  return pressed;
}

}  // namespace host
