// libFuzzer target: any bytes as the ANSI file of `--render-ansi`, the last
// screen and the tall picture. The file goes through the interpreter in
// pieces of a size its length sets, as the program reads it, and
// the pieces must draw what the whole does; the tall picture keeps at most
// its most rows and ends in the last screen when it holds them all.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "host/export/ansi_rendering.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool SameCells(const host::ScreenCapture& a, const host::ScreenCapture& b) {
  return a.cells == b.cells && a.scrolled_rows == b.scrolled_rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t piece = 1 + size % 97;
  const std::string_view file(reinterpret_cast<const char*>(data), size);

  for (const size_t tall_rows : {size_t{0}, host::kMaxTallRows}) {
    const host::AnsiRendering whole = host::RenderAnsi(file, tall_rows);
    host::AnsiRenderer renderer(tall_rows);
    for (size_t at = 0; at < file.size(); at += piece) {
      if (!renderer.Write(file.substr(at, piece))) break;
    }
    const host::AnsiRendering pieces = renderer.Finish();
    Check(pieces.cut_at_end_of_file == whole.cut_at_end_of_file);
    Check(pieces.taller == whole.taller);
    // A tall file stops being read soon after its rows are all there, in
    // pieces or whole at other places: only the kept rows must agree then.
    Check(pieces.screen.scrolled_rows == whole.screen.scrolled_rows);
    if (!whole.taller) Check(SameCells(pieces.screen, whole.screen));

    const std::vector<host::TextRow> rows =
        tall_rows == 0 ? host::ScreenRows(whole.screen) : host::TallRows(whole, tall_rows);
    Check(rows.size() <= std::max<size_t>(tall_rows, 25));
    if (tall_rows == 0) Check(!whole.taller && whole.screen.scrolled_rows.empty());
    if (tall_rows > 0 && !whole.taller) {
      const std::vector<host::TextRow> screen = host::ScreenRows(whole.screen);
      Check(std::equal(screen.begin(), screen.end(), rows.end() - 25));
    }
    // The last band of the picture, as the PNG writer asks for it.
    pc::Frame band;
    host::DrawTextBand(rows, (rows.size() - 1) / 25 * 25, band);
    Check(band.width == 720 && band.height > 0 && band.height <= 400);
  }
  return 0;
}
