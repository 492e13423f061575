#include "host/export/ansi_rendering.h"

#include <algorithm>

#include "pc/console.h"

namespace host {

AnsiRendering RenderAnsi(std::string_view bytes) {
  AnsiRendering rendering;
  const size_t end_of_file = bytes.find('\x1a');
  rendering.cut_at_end_of_file = end_of_file != std::string_view::npos;
  pc::Vga vga;  // text mode, light grey on black, cursor at the top left
  std::vector<TextRow> scrolled;
  vga.SetScrollObserver([&](std::span<const pc::TextCell, pc::kTextColumns> row) {
    TextRow kept;
    std::copy(row.begin(), row.end(), kept.begin());
    scrolled.push_back(kept);
  });
  vga.SetClearObserver([&](const pc::TextCells& cells) {
    int end = pc::kTextRows;
    while (end > 0 && std::all_of(cells.begin() + (end - 1) * pc::kTextColumns,
                                  cells.begin() + end * pc::kTextColumns, [](pc::TextCell cell) {
                                    const bool blank = cell.character == ' ' || cell.character == 0;
                                    return blank && (cell.attribute & 0x70) == 0;
                                  })) {
      --end;
    }
    for (int row = 0; row < end; ++row) {
      TextRow kept;
      std::copy_n(cells.begin() + row * pc::kTextColumns, pc::kTextColumns, kept.begin());
      scrolled.push_back(kept);
    }
  });
  pc::Console console;
  console.Write(vga, bytes.substr(0, end_of_file));
  vga.SetScrollObserver(nullptr);
  vga.SetClearObserver(nullptr);
  rendering.screen.mode = vga.mode();
  rendering.screen.cells = vga.text();
  for (int index = 0; index < pc::kDacEntries; ++index) {
    rendering.screen.colours[index] = pc::DacColour(vga, static_cast<uint8_t>(index));
  }
  rendering.screen.scrolled_rows = std::move(scrolled);
  return rendering;
}

}  // namespace host
