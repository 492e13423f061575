// What a VGA monitor shows at a moment: video memory or the text cells,
// through the DAC, with the mouse pointer over it while the driver shows it.
// Shared by every host (window, screenshots).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/dac_colour.h"
#include "pc/mouse.h"
#include "pc/vga.h"

namespace pc {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major from the top
  // Mode 13h's 256 colours as the DAC held them at the last scan-out, kept
  // for the next one while the DAC holds the same.
  std::array<uint32_t, kDacEntries> colours{};
  DacEntries colours_of{};
  bool colours_known = false;
};

uint32_t DacColour(const Vga& vga, uint8_t index);

// Mode 13h: 320 x 200. Mode 03h: 720 x 400, 9 x 16 cells whose ninth column
// repeats the eighth for codes C0h..DFh (line graphics) and is background
// otherwise. Attribute bit 7 blinks (VGA rate: 16 frames of 70 Hz on, 16
// off) and the cursor blinks at twice that rate; `now_ms` sets the phase.
void ScanOut(const Vga& vga, const MouseDriver& mouse, uint64_t now_ms, Frame& frame);

// The same for the frame's pixel rows first_row..end_row-1 only (in text
// mode, the whole character rows they touch); the other rows of `frame` are
// left as they were. A window redraws only what changed this way.
void ScanOutRows(const Vga& vga, const MouseDriver& mouse, uint64_t now_ms, int first_row,
                 int end_row, Frame& frame);

// Of those rows only the columns first_column..end_column-1: character
// columns in text mode (a blinking cursor's cell), pixel columns in mode
// 13h (the menu's arrow). The driver's pointer is drawn where it stands.
void ScanOutCells(const Vga& vga, const MouseDriver& mouse, uint64_t now_ms, int first_row,
                  int end_row, int first_column, int end_column, Frame& frame);

// The blink phases at a moment: a host presents a new frame when they change.
bool TextBlinkVisible(uint64_t now_ms);
bool CursorBlinkVisible(uint64_t now_ms);

// The first moment after `now_ms` at which the monitor's picture changes by
// itself (a blink step of the text mode's 70 Hz clock); none in mode 13h.
// A host that shows frames only on change wakes up then.
std::optional<uint64_t> NextBlinkChangeMs(const Vga& vga, uint64_t now_ms);

}  // namespace pc
