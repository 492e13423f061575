// What the web host asks of its page: the only place where C++ calls the
// page's script (page/modules/, as Module.page). The awaiting calls suspend
// the program (ASYNCIFY) until the page's promise settles; the others return
// at once. Functions the page calls back into (host/web/web_exports.cpp)
// never suspend.
#pragma once

#include <cstdint>
#include <string>

namespace host::page {

// Gives the page its view of the program's memory (for the audio samples).
void BindMemory();

// Milliseconds of the page's clock (performance.now()), with fractions.
double NowMs();

// Awaits a timer of `ms` (the browser may be late, never early).
void SleepMs(double ms);
// Lets the page run its events and come straight back.
void Yield();
// Awaits the next input event, or at most `ms`.
void AwaitInput(double ms);

// What the reader chose on the start screen.
struct StartChoice {
  bool sound_blaster = true;
  int audio_rate_hz = 0;  // the audio context's rate; 0: no audio output
  bool trace = false;
};
// Shows the start screen and awaits the gesture that starts the issue.
StartChoice AwaitStart();
// Shows the end of a run (the final screen stays) and awaits "start again".
void AwaitRestart(int exit_status, const std::string& message);

// The rectangle of columns left..right-1 and rows first_row..end_row-1 of a
// picture of width x height, as RGBA bytes (the rectangle only, row by row,
// from `rgba`), into the page's copy of the monitor.
void PresentRect(const uint8_t* rgba, int width, int height, int left, int right, int first_row,
                 int end_row);

// The intro has the screen (true) or has ended (false).
void IntroShown(bool shown);

// The music plays (the page feeds its audio output) or not.
void AudioFollow(bool playing);

// One line of the machine's trace, when the page collects it.
void TraceLine(const std::string& line);

}  // namespace host::page
