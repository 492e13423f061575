// What the page calls into while the program is suspended: its input, the
// audio render, the letterbox and the screen's text. None of these suspends.
#include <emscripten.h>

#include <array>
#include <string>

#include "host/web/dom_key_codes.h"
#include "host/web/web_session.h"
#include "host/window_geometry.h"
#include "pc/cp437.h"

namespace {

// Modifier bits as the page packs them (page/modules/input.js).
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kCapsLock = 8;
constexpr int kNumLock = 16;

host::Rect area;
std::array<int16_t, 16384> audio_buffer{};
std::string screen_text;

}  // namespace

extern "C" {

// A key went down (`down` 1) or up; true when it is one of the PC's keys
// (the page then keeps the browser from acting on it).
EMSCRIPTEN_KEEPALIVE int web_key(const char* code, int modifiers, int down, int repeat) {
  const host::Key key = host::KeyFromDomCode(code);
  if (key == host::Key::kNone) return 0;
  host::PageEvent event;
  event.kind = down ? host::PageEvent::Kind::kKeyDown : host::PageEvent::Kind::kKeyUp;
  event.key = key;
  event.modifiers.shift = (modifiers & kShift) != 0;
  event.modifiers.ctrl = (modifiers & kCtrl) != 0;
  event.modifiers.alt = (modifiers & kAlt) != 0;
  event.modifiers.caps_lock = (modifiers & kCapsLock) != 0;
  event.modifiers.num_lock = (modifiers & kNumLock) != 0;
  event.repeat = repeat != 0;
  host::Session().input.Push(event);
  return 1;
}

// The page's size in device pixels; web_area then tells where the
// monitor's picture goes: 0 x, 1 y, 2 width, 3 height, in device pixels.
EMSCRIPTEN_KEEPALIVE void web_layout(int width, int height) {
  area = host::MonitorArea(width, height);
}
EMSCRIPTEN_KEEPALIVE int web_area(int index) {
  const std::array<int, 4> values = {area.x, area.y, area.width, area.height};
  return index >= 0 && index < 4 ? values[static_cast<size_t>(index)] : 0;
}

// The pointer at a point of the page (device pixels) with the buttons (bit
// 0 left, 1 right, 2 middle).
EMSCRIPTEN_KEEPALIVE void web_pointer(double x, double y, int buttons) {
  const host::DriverPoint point = host::ToDriverUnits(x, y, area);
  host::PageEvent event;
  event.kind = host::PageEvent::Kind::kPointer;
  event.x = point.x;
  event.y = point.y;
  event.buttons = static_cast<uint16_t>(buttons & 7);
  host::Session().input.Push(event);
}

// The next `frames` samples of the music (signed 16-bit mono at the rate the
// player was given), or null when no music plays.
EMSCRIPTEN_KEEPALIVE const int16_t* web_audio_render(int frames) {
  pc::Machine* machine = host::Session().machine;
  if (machine == nullptr || !machine->player.playing()) return nullptr;
  if (frames < 0 || static_cast<size_t>(frames) > audio_buffer.size()) return nullptr;
  machine->player.Render(audio_buffer.data(), static_cast<size_t>(frames));
  return audio_buffer.data();
}

// The current run's clock (the host's, in milliseconds), for the tests.
EMSCRIPTEN_KEEPALIVE double web_run_ms() {
  const pc::Machine* machine = host::Session().machine;
  return machine == nullptr ? -1.0 : static_cast<double>(machine->NowMs());
}

// How many waits the current run has made, for the benchmark.
EMSCRIPTEN_KEEPALIVE double web_wait_count() {
  const host::WebHost* web_host = host::Session().host;
  return web_host == nullptr ? 0.0 : static_cast<double>(web_host->waits());
}

// The text screen as UTF-8, 25 lines of 80 characters; empty outside text
// mode.
EMSCRIPTEN_KEEPALIVE const char* web_screen_text() {
  screen_text.clear();
  const pc::Machine* machine = host::Session().machine;
  if (machine == nullptr || machine->vga.mode() != kVideoModeText) return screen_text.c_str();
  for (int row = 0; row < pc::kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < pc::kTextColumns; ++column) {
      line += static_cast<char>(machine->vga.CellAt(column, row).character);
    }
    screen_text += pc::Cp437ToUtf8(line) + "\n";
  }
  return screen_text.c_str();
}

}  // extern "C"
