// libFuzzer target: any bytes as the script of `--headless --script FILE`.
// A bad script is refused with a message (std::runtime_error); a good one
// comes out ordered by time, its mouse inside the driver's range, each
// screenshot with a file name.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "host/headless/script.h"
#include "pc/mouse.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<host::ScriptEvent> events;
  try {
    events = host::ParseScript(text);
  } catch (const std::runtime_error& error) {
    Check(std::string(error.what()).rfind("line ", 0) == 0);
    return 0;
  }
  for (size_t index = 0; index < events.size(); ++index) {
    const host::ScriptEvent& event = events[index];
    if (index > 0) Check(events[index - 1].at_ms <= event.at_ms);
    Check(event.line >= 1);
    if (event.kind == host::ScriptEvent::Kind::kMouse) {
      Check(event.mouse_x >= 0 && event.mouse_x <= pc::kMouseMaxX);
      Check(event.mouse_y >= 0 && event.mouse_y <= pc::kMouseMaxY);
    }
    if (event.kind == host::ScriptEvent::Kind::kShot) Check(!event.file.empty());
  }
  return 0;
}
