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
  pc::Console console;
  console.Write(vga, bytes.substr(0, end_of_file));
  vga.SetScrollObserver(nullptr);
  rendering.screen.mode = vga.mode();
  rendering.screen.cells = vga.text();
  for (int index = 0; index < pc::kDacEntries; ++index) {
    rendering.screen.colours[index] = pc::DacColour(vga, static_cast<uint8_t>(index));
  }
  rendering.screen.scrolled_rows = std::move(scrolled);
  return rendering;
}

}  // namespace host
