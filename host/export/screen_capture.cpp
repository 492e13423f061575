/*
 * Takes a copy of the machine's screen and turns it into what the export writes: plain text and
 * pictures. CaptureScreen copies the mode, the text cells, the DAC's colours and, in mode 13h, the
 * scanned-out frame; every other function reads only that copy, never the machine. ScreenRows cuts
 * the flat cell array into 25 rows and TallRows puts the scrolled rows above them. RowsText turns
 * rows into text, and DrawTextRows turns them into a 720-pixel-wide picture, drawing 25 rows at a
 * time through DrawTextBand on a fresh card.
 */
#include "host/export/screen_capture.h"

#include <algorithm>

#include "pc/cp437.h"

namespace host {

ScreenCapture CaptureScreen(const pc::Machine& machine) {
  ScreenCapture screen;
  screen.mode = machine.vga.mode();
  screen.cells = machine.vga.text();
  // Every DAC entry is kept, not just the 16 text colours, because in mode 13h a cell's attribute
  // indexes the DAC directly.
  for (int index = 0; index < pc::kDacEntries; ++index) {
    screen.colours[index] = pc::DacColour(machine.vga, static_cast<uint8_t>(index));
  }
  // Only mode 13h keeps a frame; text-mode pictures are drawn again from the cells by
  // DrawTextRows.
  if (screen.mode == kVideoModeGraphics) {
    const pc::MouseDriver no_pointer;
    pc::ScanOut(machine.vga, no_pointer, machine.NowMs(), screen.frame);
  }
  return screen;
}

int ShownColumns(uint8_t mode) {
  return mode == kVideoModeGraphics ? pc::kScreenWidth / 8 : pc::kTextColumns;
}

CellColours ColoursOf(const ScreenCapture& screen, pc::TextCell cell) {
  if (screen.mode == kVideoModeGraphics) {
    // In mode 13h the whole attribute byte is a DAC index, and the background is always DAC entry
    // 0.
    return {screen.colours[cell.attribute], screen.colours[0]};
  }
  // The low nibble is the foreground and bits 4-6 the background, each mapped through
  // kTextColourToDac; bit 7 is dropped. Attribute 0x9E thus takes colours 0xE and 1.
  return {screen.colours[pc::kTextColourToDac[cell.attribute & 0x0F]],
          screen.colours[pc::kTextColourToDac[(cell.attribute >> 4) & 0x07]]};
}

std::string CellText(pc::TextCell cell) {
  // NUL is turned into a space before the code page conversion, so it reads as a blank.
  const char byte = cell.character == 0 ? ' ' : static_cast<char>(cell.character);
  return pc::Cp437ToUtf8(std::string_view(&byte, 1));
}

std::vector<TextRow> ScreenRows(const ScreenCapture& screen) {
  std::vector<TextRow> rows(pc::kTextRows);
  for (int row = 0; row < pc::kTextRows; ++row) {
    // Row r is cells r*80 to r*80+79 of the row-major cell array.
    std::copy_n(screen.cells.begin() + row * pc::kTextColumns, pc::kTextColumns, rows[row].begin());
  }
  return rows;
}

std::vector<TextRow> TallRows(const ScreenCapture& screen) {
  // The scrolled rows come first, so the final screen's 25 rows always end the list.
  std::vector<TextRow> rows = screen.scrolled_rows;
  const std::vector<TextRow> final_rows = ScreenRows(screen);
  rows.insert(rows.end(), final_rows.begin(), final_rows.end());
  return rows;
}

std::string RowsText(const std::vector<TextRow>& rows, int shown_columns) {
  std::vector<std::string> lines;
  for (const TextRow& row : rows) {
    // Columns past shown_columns are cut first, then trailing spaces and NULs. An 80-column row
    // with text only in its first 10 columns gives a 10-character line.
    int end = shown_columns;
    while (end > 0 && (row[end - 1].character == ' ' || row[end - 1].character == 0)) --end;
    std::string line;
    for (int column = 0; column < end; ++column) line += CellText(row[column]);
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string ScreenText(const ScreenCapture& screen) {
  return RowsText(ScreenRows(screen), ShownColumns(screen.mode));
}

void DrawTextBand(const std::vector<TextRow>& rows, size_t first, pc::Frame& band) {
  // A moment of the 70 Hz clock at which blinking text is lit and the cursor
  // is not.
  static const uint64_t moment_ms = [] {
    // The first such millisecond counting from zero is found once and reused for every band, so
    // all bands blink alike.
    uint64_t moment = 0;
    while (!pc::TextBlinkVisible(moment) || pc::CursorBlinkVisible(moment)) ++moment;
    return moment;
  }();
  // A fresh text-mode card draws 25 rows at a time.
  const pc::MouseDriver no_pointer;
  pc::Vga vga;
  // Callers pass a first that is below rows.size(). count is 25, or the rows that remain: 60 rows
  // from first 50 give 10.
  const size_t count = std::min<size_t>(pc::kTextRows, rows.size() - first);
  for (size_t row = 0; row < count; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell cell = rows[first + row][column];
      vga.PutCell(column, static_cast<int>(row), cell.character, cell.attribute);
    }
  }
  // Cleared, so nothing of a previous band's size or pixels carries over.
  band = {};
  pc::ScanOut(vga, no_pointer, moment_ms, band);
  // The card's full-height scan-out is cut to the rows drawn: 10 rows keep 160 lines, and the
  // resize drops the pixels below them.
  band.height = static_cast<int>(count) * kTextCellHeight;
  band.pixels.resize(static_cast<size_t>(band.width) * band.height);
}

pc::Frame DrawTextRows(const std::vector<TextRow>& rows) {
  pc::Frame tall;
  tall.width = pc::kTextColumns * 9;
  tall.height = static_cast<int>(rows.size()) * kTextCellHeight;
  tall.pixels.assign(static_cast<size_t>(tall.width) * tall.height, 0);
  pc::Frame band;
  for (size_t first = 0; first < rows.size(); first += pc::kTextRows) {
    DrawTextBand(rows, first, band);
    std::copy(band.pixels.begin(), band.pixels.end(),
              tall.pixels.begin() + first * kTextCellHeight * tall.width);
  }
  return tall;
}

}  // namespace host
