// The DOS console on standard output, with its escape-sequence interpreter.
// It draws on the same text window and cursor as the screen text writer, in
// a rendition of its own that lasts from one write to the next.
//
//   glyph        drawn at the cursor in the rendition; the cursor moves right,
//                and after column 80 at once to column 1 of the next row
//   CR / LF      column 1 / one row down in the same column; on row 25 the
//                screen scrolls up and the new row is blanks in the rendition
//   BS, BEL      one column left (not past column 1) / the bell
//   ESC[nA/B     up / down n rows, stopping at the edge (n missing or 0 = 1)
//   ESC[nC/D     forward / back n columns, stopping at the edge
//   ESC[r;cH, f  to row r, column c (missing or 0 = 1); a row below the screen
//                ignores the sequence, a column beyond it is column 80
//   ESC[s, ESC[u save / restore the position (one slot, not the rendition)
//   ESC[nJ       clear the screen in the rendition and home the cursor (any n)
//   ESC[nK       clear to the end of the row in the rendition (any n)
//   ESC[...m     0 reset to light grey on black, 1 bright, 4 blue foreground,
//                5 blink, 7 black on white, 8 black on black (bright and
//                blink kept), 30..37 / 40..47 foreground / background in
//                ANSI order (black red green yellow blue magenta cyan
//                white), a missing parameter is 0, every other parameter is
//                ignored; each a mask on the attribute, as the DOS driver's
//   numbers are kept in one byte (modulo 256), as the DOS driver kept them;
//   a sequence keeps up to 256 parameters, and a quoted string ("..." or
//   '...') in it gives one parameter for each of its bytes
//   a sequence with a ? = < or > marker, and anything else after ESC[, is
//   dropped without drawing; ESC before any byte but [ is dropped alone
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "pc/vga.h"

namespace pc {

// What the console's work costs in the emulated PC's time. All zero: the
// console draws in no time at all.
struct ConsoleTiming {
  uint32_t byte_ns = 0;    // one byte taken from DOS and through the interpreter
  uint32_t glyph_ns = 0;   // a glyph drawn and the cursor moved, by the video BIOS
  uint32_t scroll_ns = 0;  // the text screen moved up a row, or cleared whole
};

// A typical mid-1990s PC with the DOS console driver (docs/console.md says
// where the figures come from).
ConsoleTiming PeriodConsoleTiming();
// No cost at all: every write is drawn at once.
inline ConsoleTiming InstantConsoleTiming() { return {}; }
// The bytes as a modem caller saw them arrive: ten bits a byte at `baud`.
ConsoleTiming ModemConsoleTiming(uint32_t baud);

// The console's clock: adds up what the work costs and lets the machine's
// time pass by it in whole milliseconds, so that a host is not called for
// every byte. The part of a millisecond left over is carried to the next
// write.
class ConsolePace {
 public:
  ConsolePace(const ConsoleTiming& timing, std::function<void(uint32_t ms)> pass_time)
      : timing_(timing), pass_time_(std::move(pass_time)) {}

  const ConsoleTiming& timing() const { return timing_; }
  void Add(uint32_t ns) { owed_ns_ += ns; }
  // Lets the whole milliseconds owed pass.
  void Settle();

 private:
  ConsoleTiming timing_;
  std::function<void(uint32_t ms)> pass_time_;
  uint64_t owed_ns_ = 0;
};

class Console {
 public:
  // Interprets the bytes; returns how many bells rang. With a pace, the
  // machine's time passes as the bytes are interpreted, a millisecond at a
  // time; without one the whole write is drawn at once.
  int Write(Vga& vga, std::string_view bytes, ConsolePace* pace = nullptr);

  uint8_t rendition() const { return rendition_; }

 private:
  enum class State { kText, kEscape, kSequence, kQuoted };
  int Text(Vga& vga, uint8_t c);  // returns 1 for a bell
  void Glyph(Vga& vga, uint8_t c);
  void LineFeedAndCharge(Vga& vga);
  void Charge(uint32_t ConsoleTiming::*cost) {
    if (pace_) pace_->Add(pace_->timing().*cost);
  }
  void Execute(Vga& vga, uint8_t final_byte);
  void SelectRendition();
  void NextParameter();
  int Parameter(int index, int fallback) const;

  State state_ = State::kText;
  // The DOS driver's parameter buffer, shared with its key assignments,
  // holds about 256; the count of them is one byte.
  static constexpr int kMaxParameters = 256;
  std::array<int, kMaxParameters> parameters_{};
  int parameter_count_ = 0;
  bool private_ = false;  // the sequence carries a ? = < or > marker
  uint8_t quote_ = 0;     // the quote that ends a quoted string
  uint8_t rendition_ = 0x07;
  int saved_column_ = 0;
  int saved_row_ = 0;
  ConsolePace* pace_ = nullptr;  // during a paced write
};

}  // namespace pc
