/*
 * Interprets a byte stream as teletype output on the card's 80 x 25 text window: control bytes
 * move the cursor, other bytes become cells, and the bottom row scrolls through LineFeed.
 */
#include "pc/text_writer.h"

namespace pc {

void LineFeed(Vga& vga, uint8_t fill_attribute) {
  if (vga.cursor_row() < kTextRows - 1) {
    vga.SetCursor(vga.cursor_column(), vga.cursor_row() + 1);
  } else {
    vga.ScrollUp(fill_attribute);
  }
}

int WriteTeletype(Vga& vga, std::string_view bytes, uint8_t attribute) {
  int bells = 0;
  for (const char byte : bytes) {
    const auto c = static_cast<uint8_t>(byte);
    switch (c) {
      case 7:
        ++bells;
        break;
      case 8:
        if (vga.cursor_column() > 0) vga.SetCursor(vga.cursor_column() - 1, vga.cursor_row());
        break;
      case 13:
        vga.SetCursor(0, vga.cursor_row());
        break;
      case 10:
        LineFeed(vga, attribute);
        break;
      default:
        vga.PutCell(vga.cursor_column(), vga.cursor_row(), c, attribute);
        // Writing in column 79 wraps: the cursor returns to column 0 and takes a line feed, which
        // scrolls when it was on row 24.
        if (vga.cursor_column() + 1 == kTextColumns) {
          vga.SetCursor(0, vga.cursor_row());
          LineFeed(vga, attribute);
        } else {
          vga.SetCursor(vga.cursor_column() + 1, vga.cursor_row());
        }
        break;
    }
  }
  return bells;
}

}  // namespace pc
