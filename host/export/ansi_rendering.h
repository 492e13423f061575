// Any ANSI file through the console's interpreter, into a canvas: the rows
// that left the screen, then the screen the console left. A row leaves by
// scrolling off the top; a clear (ESC[2J) sends the screen's rows down to
// its last one with anything on it into the canvas as well, as a terminal
// keeps a cleared screen in its scrollback: what a reader saw before the
// clear stays in the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/export/screen_capture.h"

namespace host {

// The most rows a tall picture of `--render-ansi` holds: 64,000 pixels high,
// below the 65,535 that many picture readers and converters stop at, and
// 46 million pixels, half of what Pillow takes for a decompression bomb. A
// real pack's tallest pieces are a few thousand rows; a taller file's
// picture is its first rows.
constexpr size_t kMaxTallRows = 4000;

struct AnsiRendering {
  ScreenCapture screen;             // the last 80 x 25 screen, scrolled rows included
  bool cut_at_end_of_file = false;  // a SUB (1Ah) ended the text early
  bool taller = false;              // the canvas had more rows than were kept
};

// The interpreter fed a file piece by piece, as it is read: the console
// keeps its state from one piece to the next, so the pieces draw what the
// whole would.
class AnsiRenderer {
 public:
  // `tall_rows`: how many rows of the canvas to keep, from its top; 0 keeps
  // none but the last screen's (which need not hold the file's rows).
  explicit AnsiRenderer(size_t tall_rows = 0);
  ~AnsiRenderer();
  AnsiRenderer(const AnsiRenderer&) = delete;
  AnsiRenderer& operator=(const AnsiRenderer&) = delete;

  // Interprets the next bytes of the file. False once nothing more can
  // change the picture: the text ended at a SUB, or the rows kept are
  // all there (the rest of a tall file is not read).
  bool Write(std::string_view bytes);
  // The picture so far: the rows kept (at most `tall_rows`, with the last
  // screen's rows counted) and the last screen.
  AnsiRendering Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Writes `bytes` to a fresh text-mode console, as `type FILE` at the DOS
// prompt did: up to the first SUB (Ctrl-Z, the end-of-file mark behind
// which ANSI files keep their SAUCE record), which DOS did not show. Every
// row of the canvas is kept unless `tall_rows` says fewer.
AnsiRendering RenderAnsi(std::string_view bytes, size_t tall_rows = SIZE_MAX);

// The canvas's rows as the tall picture holds them: those that scrolled by,
// then the last screen, the whole at most `max_rows`.
std::vector<TextRow> TallRows(const AnsiRendering& rendering, size_t max_rows);

}  // namespace host
