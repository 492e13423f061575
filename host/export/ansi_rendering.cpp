/*
 * Drives a pc::Console over a text-mode pc::Vga held in a heap-allocated State, collecting rows
 * that leave the screen through the VGA's scroll and clear observers. Write feeds bytes up to the
 * first SUB in 4096-byte pieces and stops once the tall_rows cap is reached. Finish copies the
 * last screen, its DAC colours and the kept rows into an AnsiRendering. RenderAnsi runs both steps
 * over a whole file.
 */
#include "host/export/ansi_rendering.h"

#include <algorithm>

#include "pc/console.h"

namespace host {

struct AnsiRenderer::State {
  size_t tall_rows;
  pc::Vga vga;  // text mode, light grey on black, cursor at the top left
  pc::Console console;
  std::vector<TextRow> scrolled;
  bool taller = false;
  bool ended = false;  // at a SUB

  void Keep(const pc::TextCell* cells) {
    // Once tall_rows rows are kept, further rows only set taller, which Write checks so it can
    // stop reading.
    if (scrolled.size() >= tall_rows) {
      taller = true;
      return;
    }
    TextRow kept;
    std::copy_n(cells, pc::kTextColumns, kept.begin());
    scrolled.push_back(kept);
  }
};

AnsiRenderer::AnsiRenderer(size_t tall_rows) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.tall_rows = tall_rows;
  // The observers capture the State by reference. That State sits behind state_, and the renderer
  // can be neither copied nor moved, so its address stays valid for the observers' lifetime.
  if (tall_rows == 0) return;  // the screen alone: nothing leaving it is kept
  state.vga.SetScrollObserver(
      [&state](std::span<const pc::TextCell, pc::kTextColumns> row) { state.Keep(row.data()); });
  state.vga.SetClearObserver([&state](const pc::TextCells& cells) {
    int end = pc::kTextRows;
    // Trailing rows that are blank (space or NUL) and have no background bits (0x70) are dropped.
    // A cleared screen with text on rows 0 to 4 therefore sends five rows.
    while (end > 0 && std::all_of(cells.begin() + (end - 1) * pc::kTextColumns,
                                  cells.begin() + end * pc::kTextColumns, [](pc::TextCell cell) {
                                    const bool blank = cell.character == ' ' || cell.character == 0;
                                    return blank && (cell.attribute & 0x70) == 0;
                                  })) {
      --end;
    }
    for (int row = 0; row < end; ++row) state.Keep(cells.data() + row * pc::kTextColumns);
  });
}

AnsiRenderer::~AnsiRenderer() = default;

bool AnsiRenderer::Write(std::string_view bytes) {
  State& state = *state_;
  if (state.ended || state.taller) return false;
  const size_t end_of_file = bytes.find('\x1a');
  // A piece at a time, so that a tall file stops soon after its kept rows.
  constexpr size_t kPiece = 4096;
  const std::string_view text = bytes.substr(0, end_of_file);
  for (size_t at = 0; at < text.size() && !state.taller; at += kPiece) {
    state.console.Write(state.vga, text.substr(at, kPiece));
  }
  if (state.taller) return false;
  state.ended = end_of_file != std::string_view::npos;
  return !state.ended;
}

AnsiRendering AnsiRenderer::Finish() {
  State& state = *state_;
  AnsiRendering rendering;
  rendering.cut_at_end_of_file = state.ended;
  rendering.screen.mode = state.vga.mode();
  rendering.screen.cells = state.vga.text();
  for (int index = 0; index < pc::kDacEntries; ++index) {
    rendering.screen.colours[index] = pc::DacColour(state.vga, static_cast<uint8_t>(index));
  }
  // The final screen's rows count against the cap too. With tall_rows 4000, 3990 scrolled rows
  // plus 25 screen rows exceed it, so taller is set even though no row was refused.
  rendering.taller = state.taller || (state.tall_rows > 0 &&
                                      state.scrolled.size() + pc::kTextRows > state.tall_rows);
  // The rows are moved out and the vector cleared, so a second Finish returns no scrolled rows.
  rendering.screen.scrolled_rows = std::move(state.scrolled);
  state.scrolled.clear();
  return rendering;
}

AnsiRendering RenderAnsi(std::string_view bytes, size_t tall_rows) {
  AnsiRenderer renderer(tall_rows);
  renderer.Write(bytes);
  return renderer.Finish();
}

std::vector<TextRow> TallRows(const AnsiRendering& rendering, size_t max_rows) {
  std::vector<TextRow> rows = TallRows(rendering.screen);
  if (rows.size() > max_rows) rows.resize(max_rows);
  return rows;
}

}  // namespace host
