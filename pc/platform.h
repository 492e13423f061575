// The platform operations: everything the issue program may rely on from the
// machine. The program includes this header and nothing of SDL, libxmp or the
// operating system; it never calls fopen, exit, time or getenv.
//
// Each operation states exactly what the program may rely on. They are called
// from the program's one flow of control only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/video_modes.h"

// ---- Shared data types -----------------------------------------------------

// 320 x 200 palette indices, row-major from the top: byte 320 * y + x.
using Picture = std::array<uint8_t, 64000>;
// 256 entries of red, green, blue, each a 6-bit DAC value 0..63.
using Palette = std::array<uint8_t, 768>;
// The first 64 entries of a palette, same layout.
using PaletteSnapshot = std::array<uint8_t, 192>;

// ---- Video BIOS and VGA ------------------------------------------------------

// kVideoModeText (03h, 80 x 25 colour text), kVideoModeGraphics (13h, 320 x
// 200, 256 colours).

// Switches the display. The screen is cleared (mode 13h: every pixel index
// 0; mode 03h: blanks in light grey on black), the mode's standard colours
// are loaded into the DAC and the cursor goes to the top left.
void SetVideoMode(uint8_t mode);

// Loads `count` DAC entries from `first` on, 3 bytes each, in one call, with
// no wait for the retrace. Components are taken to their low 6 bits.
void LoadDacBlock(int first, int count, const uint8_t* data);

// Reads `count` DAC entries from `first` on into `buffer`.
void ReadDacBlock(int first, int count, uint8_t* buffer);

// Copies the 64000 bytes to video memory from byte 0 on, in one block copy;
// the DAC is not touched.
void ShowPicture(const Picture& picture);

// Writes one byte of mode-13h video memory. Offsets 64000 and above are
// accepted and not shown.
void PlotPixel(uint32_t offset, uint8_t index);

// The attribute of the text cell under the cursor (video BIOS function 08h).
uint8_t ReadAttributeAtCursor();

// The screen text writer: writes the bytes at the cursor with `attribute`,
// within the 80 x 25 text window, in either mode: 7 rings the bell, 8 moves
// one column left (not past column 1), 13 to column 1, 10 one row down (on
// row 25 the window scrolls up and the new row takes `attribute`); any other
// byte is drawn (mode 03h: character and attribute into the cell; mode 13h:
// the 8 x 8 glyph opaque, set pixels index `attribute`, clear pixels index
// 0; columns 41..80 lie off the screen and show nothing) and the cursor
// moves right, past column 80 to column 1 of the next row.
void WriteTextWithAttribute(std::string_view bytes, uint8_t attribute);

// Moves the cursor to a 0-based position of the window (column 0..79, row
// 0..24). Positions outside are the caller's to refuse.
void SetBiosCursor(int column, int row);

// Clears the whole 80 x 25 window with `attribute` (mode 13h: every shown
// pixel becomes index `attribute`) and puts the cursor at the top left.
void ClearTextWindow(uint8_t attribute);

// ---- Keyboard -----------------------------------------------------------------

// True when ReadRawKey can answer without waiting, including the second half
// of an extended key. Keys typed meanwhile are queued by the BIOS (15 at
// most). Calling it again and again with nothing else in between lets the
// host idle until input arrives.
bool KeyPending();

// Waits for a key. An ordinary key yields its character code; an extended
// key yields 0, and its scan code at the next read.
uint8_t ReadRawKey();

// ---- Timer ---------------------------------------------------------------------

// Busy wait of n milliseconds; 0 returns at once. Keys typed meanwhile stay
// queued; the music plays on.
void WaitMs(uint16_t milliseconds);

// ---- Mouse driver ----------------------------------------------------------------

// Interrupt 33h: ax is the function going in and the status coming out,
// bx, cx, dx the other registers, all read and written back. Functions: 0
// reset (pointer hidden and centred; ax FFFFh, bx the number of buttons), 1
// show the pointer, 3 position and buttons (bx bit 0 left, 1 right, 2 middle;
// cx x 0..639, two units per pixel column; dx y 0..199; ax stays 3).
void CallMouseDriver(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx);

// ---- I/O ports -------------------------------------------------------------------

void PortWrite(uint16_t port, uint8_t value);
uint8_t PortRead(uint16_t port);  // FFh where no device answers

// ---- DOS and the run-time ---------------------------------------------------

// Writes bytes to standard output (handle 1): the console with its escape-
// sequence interpreter, which takes its time (the machine's clock moves on
// while it draws, keys typed meanwhile queue, the music plays on), or, when
// standard output is redirected to a file, that file, and the screen stays
// as it is. Returns false when the write failed (a full disk).
bool WriteStandardOutput(std::string_view bytes);

// The run-time's Read of one whole number from the keyboard, then the rest
// of the line discarded: the reader types lines, echoed as typed with
// `echo_attribute`, edited with Backspace and ended with Enter. Blanks and
// line ends before the number are skipped (an empty line reads on), the
// number is the run of characters up to the next blank or line end, an
// optionally signed decimal in -32768..32767. Anything else ends the program
// with run-time error 106.
int16_t ReadWholeNumber(uint8_t echo_attribute);

// Ends the program with `exit_code`. The music player must have been stopped
// by the program if it played.
[[noreturn]] void EndProgram(int exit_code);

// Reports run-time error `number` on the console ("Runtime error 106 ...")
// and ends the program with `number` as its exit code.
[[noreturn]] void RunTimeError(int number);

// Exchanges the vectors that the run-time took over at start-up (its break
// and termination handlers) with the values they had before; a second call
// exchanges them back. The music's timer is left alone.
void SwapRuntimeVectors();

// Runs `file` from the current directory (no search path) as a child program
// with `command_line` and the program's environment; returns when it has
// ended. True when the child ran, false when it could not be started.
bool RunChildProgram(std::string_view file, std::string_view command_line);

// ---- Music player --------------------------------------------------------------
// It plays from the timer interrupt once started, and never touches the
// screen, the DAC, the keyboard or the program's globals.

// One-time set-up: looks for the output; plays, claims and allocates nothing.
void PlayerInit();

// Levels of channels 1..4: low 8 bits count, 0 silent, 255 full; a note
// sounds at volume x level / 256.
void PlayerSetChannelLevels(uint16_t channel1, uint16_t channel2, uint16_t channel3,
                            uint16_t channel4);

// Device 0 PC speaker, 7 Sound Blaster (low 8 bits); rate in samples per
// second; effects 0 = every effect carried out; end mode 4 = the song starts
// again after its last position; file name relative to the current
// directory, at most 52 characters taken. Status: 0 playing, 1 the file
// cannot be opened or read as a module, 2 music plays already, 4 not enough
// memory for the module. Returns once playback has begun.
void PlayerStart(uint16_t& status, uint16_t device, uint16_t rate, uint16_t effects,
                 uint16_t end_mode, const std::string& file_name);

// Silences the music and releases everything; nothing when nothing plays.
void PlayerStop();
