#include "pc/console.h"

#include <algorithm>

#include "pc/ansi_colours.h"
#include "pc/text_writer.h"

namespace pc {

namespace {
// The default machine: a 486 with an ISA VGA and the DOS console driver
// (docs/console.md, "What the console's work costs").
constexpr uint32_t kPeriodByteNs = 40'000;
constexpr uint32_t kPeriodGlyphNs = 60'000;
constexpr uint32_t kPeriodScrollNs = 4'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;
constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr uint64_t kBitsPerModemByte = 10;  // start bit, 8 data bits, stop bit
}  // namespace

ConsoleTiming PeriodConsoleTiming() { return {kPeriodByteNs, kPeriodGlyphNs, kPeriodScrollNs}; }

ConsoleTiming ModemConsoleTiming(uint32_t baud) {
  // The line is the bottleneck: the console keeps up with any modem of the
  // time, so only the bytes' arrival is charged.
  return {static_cast<uint32_t>(kNsPerSecond * kBitsPerModemByte / std::max<uint32_t>(baud, 1)), 0,
          0};
}

void ConsolePace::Settle() {
  if (owed_ns_ < kNsPerMs) return;
  const auto ms = static_cast<uint32_t>(owed_ns_ / kNsPerMs);
  owed_ns_ %= kNsPerMs;
  if (pass_time_) pass_time_(ms);
}

int Console::Write(Vga& vga, std::string_view bytes, ConsolePace* pace) {
  // The host may end the run while the time passes (the window closed).
  struct PaceScope {
    ConsolePace*& slot;
    ~PaceScope() { slot = nullptr; }
  } scope{pace_};
  pace_ = pace;
  int bells = 0;
  for (const char byte : bytes) {
    const auto c = static_cast<uint8_t>(byte);
    Charge(&ConsoleTiming::byte_ns);
    switch (state_) {
      case State::kText:
        bells += Text(vga, c);
        break;
      case State::kEscape:
        if (c == '[') {
          state_ = State::kSequence;
          parameters_.fill(0);
          parameter_count_ = 1;
          private_ = false;
        } else if (c != 27) {
          // Only the ESC is dropped: the byte after it is interpreted as if
          // the ESC had not come (a second ESC starts a sequence of its own).
          state_ = State::kText;
          bells += Text(vga, c);
        }
        break;
      case State::kSequence:
        if (c >= '0' && c <= '9') {
          // The DOS driver keeps each parameter in one byte: 300 is 44.
          int& value = parameters_[parameter_count_ - 1];
          value = (value * 10 + (c - '0')) & 0xFF;
        } else if (c == ';') {
          if (parameter_count_ < kMaxParameters) ++parameter_count_;
        } else if (c == '?' || c == '=' || c == '<' || c == '>') {
          private_ = true;  // another terminal's private mode: read on, then drop
        } else if (c >= 0x40 && c <= 0x7E) {
          state_ = State::kText;
          if (!private_) Execute(vga, c);
        } else {
          state_ = State::kText;  // a broken sequence is dropped
        }
        break;
    }
    // The time passes after the byte's work, so a scroll shows at once and
    // the screen then stays as it is for as long as the scroll took.
    if (pace_) pace_->Settle();
  }
  return bells;
}

int Console::Text(Vga& vga, uint8_t c) {
  if (c == 27) {
    state_ = State::kEscape;
  } else if (c == 7) {
    return 1;
  } else if (c == 8) {
    if (vga.cursor_column() > 0) vga.SetCursor(vga.cursor_column() - 1, vga.cursor_row());
  } else if (c == 13) {
    vga.SetCursor(0, vga.cursor_row());
  } else if (c == 10) {
    LineFeedAndCharge(vga);
  } else {
    Glyph(vga, c);
  }
  return 0;
}

void Console::LineFeedAndCharge(Vga& vga) {
  if (vga.cursor_row() == kTextRows - 1) Charge(&ConsoleTiming::scroll_ns);
  LineFeed(vga, rendition_);
}

void Console::Glyph(Vga& vga, uint8_t c) {
  Charge(&ConsoleTiming::glyph_ns);
  vga.PutCell(vga.cursor_column(), vga.cursor_row(), c, rendition_);
  if (vga.cursor_column() + 1 == kTextColumns) {
    vga.SetCursor(0, vga.cursor_row());
    LineFeedAndCharge(vga);
  } else {
    vga.SetCursor(vga.cursor_column() + 1, vga.cursor_row());
  }
}

int Console::Parameter(int index, int fallback) const {
  if (index >= parameter_count_ || parameters_[index] == 0) return fallback;
  return parameters_[index];
}

void Console::Execute(Vga& vga, uint8_t final_byte) {
  int column = vga.cursor_column();
  int row = vga.cursor_row();
  switch (final_byte) {
    case 'A':
      row = std::max(0, row - Parameter(0, 1));
      break;
    case 'B':
      row = std::min(kTextRows - 1, row + Parameter(0, 1));
      break;
    case 'C':
      column = std::min(kTextColumns - 1, column + Parameter(0, 1));
      break;
    case 'D':
      column = std::max(0, column - Parameter(0, 1));
      break;
    case 'H':
    case 'f':
      // The DOS driver ignores a position below the screen and takes a
      // column beyond it as the last column.
      if (Parameter(0, 1) <= kTextRows) {
        row = Parameter(0, 1) - 1;
        column = std::min(kTextColumns, Parameter(1, 1)) - 1;
      }
      break;
    case 's':
      saved_column_ = column;
      saved_row_ = row;
      break;
    case 'u':
      column = saved_column_;
      row = saved_row_;
      break;
    case 'J':  // any parameter: the DOS driver never reads it
      // The driver clears through the video BIOS's scroll call: a whole
      // screen of cells written, as long as a scroll takes.
      Charge(&ConsoleTiming::scroll_ns);
      vga.ClearWindow(rendition_);
      column = row = 0;
      break;
    case 'K':  // any parameter, as in the DOS driver
      for (int c = column; c < kTextColumns; ++c) vga.PutCell(c, row, ' ', rendition_);
      break;
    case 'm':
      SelectRendition();
      break;
    default:
      break;  // a sequence the console does not know draws nothing
  }
  vga.SetCursor(column, row);
}

void Console::SelectRendition() {
  // Kept as foreground and background before reverse video swaps them.
  uint8_t foreground = reverse_ ? (rendition_ >> 4) & 0x07 : rendition_ & 0x07;
  uint8_t background = reverse_ ? rendition_ & 0x07 : (rendition_ >> 4) & 0x07;
  bool bright = rendition_ & 0x08;
  bool blink = rendition_ & 0x80;
  for (int i = 0; i < parameter_count_; ++i) {
    const int p = parameters_[i];
    if (p == 0) {
      foreground = 7;
      background = 0;
      bright = blink = reverse_ = false;
    } else if (p == 1) {
      bright = true;
    } else if (p == 5) {
      blink = true;
    } else if (p == 7) {
      reverse_ = true;
    } else if (p >= 30 && p <= 37) {
      foreground = kAnsiVgaColourOrder[p - 30];
    } else if (p >= 40 && p <= 47) {
      background = kAnsiVgaColourOrder[p - 40];
    }
  }
  const uint8_t shown_foreground = reverse_ ? background : foreground;
  const uint8_t shown_background = reverse_ ? foreground : background;
  rendition_ = static_cast<uint8_t>(shown_foreground | (bright ? 0x08 : 0) |
                                    (shown_background << 4) | (blink ? 0x80 : 0));
}

}  // namespace pc
