// A screen as the program left it at a moment: its text cells with their
// colours, and the monitor's picture. The export's pages are made of these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/scanout.h"

namespace host {

using TextRow = std::array<pc::TextCell, pc::kTextColumns>;

struct ScreenCapture {
  uint8_t mode = kVideoModeText;
  pc::TextCells cells{};
  std::array<uint32_t, pc::kDacEntries> colours{};  // the DAC as 0x00RRGGBB
  pc::Frame frame;                                  // mode 13h: what the monitor showed, no pointer
  std::vector<TextRow> scrolled_rows;               // rows that left the screen before (ANSI files)
};

// The machine's screen now. The mouse pointer is left out: it belongs to the
// reader's desk, not to the page.
ScreenCapture CaptureScreen(const pc::Machine& machine);

// The columns a monitor shows: 40 of the 80 in mode 13h (320 pixels of 8).
int ShownColumns(uint8_t mode);

// A cell's colours as the monitor shows them: in mode 13h the attribute is a
// palette index drawn on index 0; in text mode foreground and background
// pass through the attribute controller (blinking is not shown).
struct CellColours {
  uint32_t foreground;
  uint32_t background;
};
CellColours ColoursOf(const ScreenCapture& screen, pc::TextCell cell);

// A cell's character as UTF-8 (code page 437; the NUL character is a blank).
std::string CellText(pc::TextCell cell);

// The shown text: rows from the top to the last row that is not blank, each
// without its trailing blanks, every row ended by '\n'.
std::string ScreenText(const ScreenCapture& screen);
std::string RowsText(const std::vector<TextRow>& rows, int shown_columns);

// Text-mode rows drawn as a text-mode monitor shows them (9 x 16 cells, the
// standard colours, blinking text lit and no cursor): 720 pixels wide, 16 a
// row. The final screen and the tall picture are both drawn here, so the tall
// one's last rows are the final screen's pixels.
pc::Frame DrawTextRows(const std::vector<TextRow>& rows);
// The same a band at a time, for pictures too tall to hold as pixels: the
// up to 25 rows from `first` on, `band` 720 pixels wide and 16 a row.
constexpr int kTextCellHeight = 16;
void DrawTextBand(const std::vector<TextRow>& rows, size_t first, pc::Frame& band);

// The 25 rows of a capture, and all rows that scrolled by with them below.
std::vector<TextRow> ScreenRows(const ScreenCapture& screen);
std::vector<TextRow> TallRows(const ScreenCapture& screen);

}  // namespace host
