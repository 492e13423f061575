/*
 * Each page call is declared inline in JavaScript and wrapped in a plain C++ function of
 * host::page. The EM_ASYNC_JS ones await a promise of Module.page, so the C++ stack is unwound and
 * later resumed around them; the EM_JS ones run straight through. Strings cross as UTF-8 pointers
 * that the script decodes with UTF8ToString during the call.
 */
#include "host/web/page_bridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(double, web_now_ms, (), { return performance.now(); });
EM_ASYNC_JS(void, web_sleep_ms, (double ms), { await Module.page.sleep(ms); });
EM_ASYNC_JS(void, web_yield, (), { await Module.page.yieldOnce(); });
EM_ASYNC_JS(void, web_await_input, (double ms), { await Module.page.awaitInput(ms); });
EM_ASYNC_JS(int, web_await_start, (), { return await Module.page.awaitStart(); });
EM_ASYNC_JS(void, web_await_restart, (int status, const char* message), {
  await Module.page.awaitRestart(status, UTF8ToString(message));
});
// The array is a view on HEAPU8, not a copy, so rgba must hold (right - left) * (end - first) * 4
// bytes while the call runs. For example, 10 columns by 8 rows needs 320 bytes, whatever the
// picture's full width and height.
EM_JS(void, web_present_rect,
      (const uint8_t* rgba, int width, int height, int left, int right, int first, int end), {
  // A view of the program's memory: the page copies it into its canvas at once.
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, (right - left) * (end - first) * 4);
  Module.page.presentRect(pixels, width, height, left, right, first, end);
});
EM_JS(void, web_bind_memory, (), { Module.page.bindMemory(() => HEAP16); });
EM_JS(void, web_intro_shown, (int shown), { Module.page.introShown(shown !== 0); });
EM_JS(void, web_audio_follow, (int playing), { Module.page.audioFollow(playing !== 0); });
EM_JS(void, web_trace_line, (const char* line), { Module.page.traceLine(UTF8ToString(line)); });
// clang-format on

namespace host::page {

void BindMemory() { web_bind_memory(); }
double NowMs() { return web_now_ms(); }
void SleepMs(double ms) { web_sleep_ms(ms); }
void Yield() { web_yield(); }
void AwaitInput(double ms) { web_await_input(ms); }

StartChoice AwaitStart() {
  // The page packs its answer into one number: the audio rate, then a bit
  // each for the trace and the Sound Blaster.
  const int packed = web_await_start();
  StartChoice choice;
  choice.sound_blaster = (packed & 1) != 0;
  choice.trace = (packed & 2) != 0;
  // For example, 44100 Hz with trace and Sound Blaster arrives as 176403 (44100 << 2 | 3).
  // Shifting right by 2 recovers 44100, and a packed 0 means no audio with both options off.
  choice.audio_rate_hz = packed >> 2;
  return choice;
}

void AwaitRestart(int exit_status, const std::string& message) {
  web_await_restart(exit_status, message.c_str());
}

void PresentRect(const uint8_t* rgba, int width, int height, int left, int right, int first_row,
                 int end_row) {
  web_present_rect(rgba, width, height, left, right, first_row, end_row);
}

void IntroShown(bool shown) { web_intro_shown(shown ? 1 : 0); }
void AudioFollow(bool playing) { web_audio_follow(playing ? 1 : 0); }
void TraceLine(const std::string& line) { web_trace_line(line.c_str()); }

}  // namespace host::page
