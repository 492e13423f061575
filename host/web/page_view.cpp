// What the page's text layer and on-screen keys read of the program (none of
// these suspends): the text on the screen, whether the menu or a line input
// waits, the menu's entries, and a click at a point of the mouse driver.
#include <emscripten.h>

#include <string>

#include "host/web/web_session.h"
#include "pc/cp437.h"
#include "pc/fonts.h"
#include "pc/machine.h"
#include "shell/issue.h"

namespace {

std::string view;
std::string entries;

// In mode 13h a cell's character is on the screen while its 8 x 8 block of
// video memory still shows its glyph: a picture copied over the text (the
// menu's, when a reader is left) hides it, though the cell keeps it.
bool GlyphShown(const pc::Vga& vga, int column, int row) {
  const pc::TextCell cell = vga.CellAt(column, row);
  const uint8_t* glyph = &pc::kFont8x8[cell.character * 8];
  for (int y = 0; y < 8; ++y) {
    const uint8_t* line = &vga.video_memory()[(row * 8 + y) * pc::kScreenWidth + column * 8];
    for (int x = 0; x < 8; ++x) {
      if (line[x] != ((glyph[y] & (0x80 >> x)) ? cell.attribute : 0)) return false;
    }
  }
  return true;
}

// The screen's text as the screen services wrote it: the text window's cells
// hold it in both video modes (in mode 13h only the left 40 columns are on
// the screen, and only where no picture has covered them). Lines end in
// their last non-blank character.
std::string VisibleText(const pc::Machine& machine, bool& blank) {
  const bool graphics = machine.vga.mode() != kVideoModeText;
  const int columns = graphics ? pc::kScreenWidth / 8 : pc::kTextColumns;
  std::string text;
  blank = true;
  for (int row = 0; row < pc::kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      const uint8_t character = machine.vga.CellAt(column, row).character;
      const bool shown = !graphics || character == ' ' || GlyphShown(machine.vga, column, row);
      line += static_cast<char>(shown ? character : ' ');
    }
    const size_t end = line.find_last_not_of(" \t");
    line.resize(end == std::string::npos ? 0 : end + 1);
    if (!line.empty()) blank = false;
    text += pc::Cp437ToUtf8(line) + "\n";
  }
  return text;
}

}  // namespace

extern "C" {

// The screen as the text layer shows it: a first line of words (`text` or
// `graphics`, then `picture` when mode 13h shows no text, as on the menu,
// and `line` while the line input waits), then the 25 rows of text.
EMSCRIPTEN_KEEPALIVE const char* web_text_view() {
  view.clear();
  const pc::Machine* machine = host::Session().machine;
  if (machine == nullptr) return view.c_str();
  bool blank = true;
  const std::string text = VisibleText(*machine, blank);
  const bool graphics = machine->vga.mode() != kVideoModeText;
  view = graphics ? "graphics" : "text";
  if (graphics && blank) view += " picture";
  if (machine->reading_line) view += " line";
  view += "\n" + text;
  return view.c_str();
}

// The menu's entries, one line each: the hit box (first column, first and
// last row, in pixels of the 320 x 200 screen) and the title.
EMSCRIPTEN_KEEPALIVE const char* web_menu_entries() {
  if (entries.empty()) {
    for (int index = 0; index < kMenuEntryCount; ++index) {
      const IssueEntryFacts facts = DescribeIssueEntry(index);
      entries += std::to_string(facts.x_first) + " " + std::to_string(facts.y_first) + " " +
                 std::to_string(facts.y_last) + " " + std::string(facts.title) + "\n";
    }
  }
  return entries.c_str();
}

// The pointer at a point of the mouse driver's range (0..639, 0..199) with
// the buttons (bit 0 left, 1 right, 2 middle): a click that does not depend
// on where the picture is on the page.
EMSCRIPTEN_KEEPALIVE void web_pointer_at(int x, int y, int buttons) {
  host::PageEvent event;
  event.kind = host::PageEvent::Kind::kPointer;
  event.x = x < 0 ? 0 : (x > 639 ? 639 : x);
  event.y = y < 0 ? 0 : (y > 199 ? 199 : y);
  event.buttons = static_cast<uint16_t>(buttons & 7);
  host::Session().input.Push(event);
}

}  // extern "C"
