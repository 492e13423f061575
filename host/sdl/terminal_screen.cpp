#include "host/sdl/terminal_screen.h"

#include <string_view>

#include "pc/ansi_colours.h"
#include "pc/cp437.h"

namespace host {
namespace {

bool BlankCharacter(uint8_t character) {
  return character == ' ' || character == 0 || character == 0xFF;
}

// A cell that leaves a mark on a terminal of the default colours.
bool Visible(const pc::TextCell& cell, bool colour) {
  if (!BlankCharacter(cell.character)) return true;
  return colour && (cell.attribute & 0x70) != 0;
}

// On black, the VGA's light grey and white are the terminal's own foreground
// (white in bold), so that the text reads on a light terminal as on a dark
// one; every other colour is given as it is.
std::string Sgr(uint8_t attribute) {
  std::string codes = "\x1b[0";
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  if (background == 0 && foreground == 15) {
    codes += ";1";
  } else if (background != 0 || foreground != 7) {
    const int base = foreground < 8 ? 30 : 90;
    codes += ";" + std::to_string(base + pc::kAnsiVgaColourOrder[foreground & 7]);
  }
  if (background != 0) codes += ";" + std::to_string(40 + pc::kAnsiVgaColourOrder[background]);
  if (attribute & 0x80) codes += ";5";
  return codes + "m";
}

}  // namespace

std::string TerminalText(const pc::Vga& vga, bool colour) {
  auto row_end = [&](int row) {
    int end = 0;
    for (int column = 0; column < pc::kTextColumns; ++column) {
      if (Visible(vga.CellAt(column, row), colour)) end = column + 1;
    }
    return end;
  };
  int rows = 0;
  for (int row = 0; row < pc::kTextRows; ++row) {
    if (row_end(row) > 0) rows = row + 1;
  }

  std::string text;
  for (int row = 0; row < rows; ++row) {
    const int end = row_end(row);
    int current = 0x07;
    for (int column = 0; column < end; ++column) {
      const pc::TextCell cell = vga.CellAt(column, row);
      if (colour && cell.attribute != current) {
        text += Sgr(cell.attribute);
        current = cell.attribute;
      }
      const char byte = static_cast<char>(cell.character);
      text += pc::Cp437ToUtf8(std::string_view(&byte, 1));
    }
    if (current != 0x07) text += "\x1b[0m";
    text += '\n';
  }
  return text;
}

}  // namespace host
