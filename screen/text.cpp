/*
 * Keeps the shared text attribute and hands cursor moves, clears and writes to the platform with
 * it.
 */
#include "screen/text.h"

#include "pc/platform.h"

uint8_t TextAttribute = 0;

void SetTextColor(uint8_t colour) {
  // Colour 26 gives 10 + 128 = 138; the 0x70 mask keeps the background bits.
  const uint8_t colour_part = colour < 16 ? colour : static_cast<uint8_t>((colour % 16) + 128);
  TextAttribute = static_cast<uint8_t>((TextAttribute & 0x70) | colour_part);
}

void SetCursor(int column, int row) {
  if (column < 1 || column > 80 || row < 1 || row > 25) return;
  // Converted to the BIOS cursor's 0-based position.
  SetBiosCursor(column - 1, row - 1);
}

void ClearScreen() { ClearTextWindow(TextAttribute); }

void WriteText(std::string_view text) { WriteTextWithAttribute(text, TextAttribute); }

void WriteLine(std::string_view text) {
  WriteTextWithAttribute(text, TextAttribute);
  WriteTextWithAttribute("\r\n", TextAttribute);
}
