// Coloured text in both video modes, through the screen text writer.
#pragma once

#include <cstdint>
#include <string_view>

// The one attribute byte with which all text is drawn. Bits 4..6 (the
// background) keep the console's start value for the whole run; SetTextColor
// sets bits 0..3 and 7.
extern uint8_t TextAttribute;

// Colours 0..15 are taken as they are; 16..255 become (c mod 16) + 128, so
// the reading colours 24..31 draw with palette indices 136..143 in mode 13h
// (and blink in mode 03h).
void SetTextColor(uint8_t colour);

// 1-based column and row of the 80 x 25 window; a position outside it is
// ignored. Column 41 and beyond are off the screen in mode 13h but accepted.
void SetCursor(int column, int row);

// Clears the whole window with TextAttribute and homes the cursor. In mode
// 13h every pixel becomes index TextAttribute.
void ClearScreen();

void WriteText(std::string_view text);
// WriteText, then carriage return and line feed.
void WriteLine(std::string_view text);
