/*
 * Draws rows of text cells as one SVG element. Each row is split into runs of cells that share a
 * background, and also a foreground unless the cell is blank. Each run gives a rect for a
 * non-black background and a tspan for its text. Colours come from ColoursOf and the capture's
 * palette, with a 16-unit font in 9.6 by 19.2 cells.
 */
#include "host/export/art_svg.h"

#include <cstdio>

#include "host/export/html_text.h"

namespace host {
namespace {

// A cell in the picture's units: a monospaced character is 0.6 em wide, and
// rows stand 1.2 em apart as in the text screens beside it.
constexpr int kFontSize = 16;
constexpr double kCellWidth = 9.6;
constexpr double kRowHeight = 19.2;

std::string CssColour(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
  return text;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  // Numbers are written with one decimal, dropping a trailing ".0": 3 cells give "28.8", and 10
  // cells give "96".
  if (out.ends_with(".0")) out.resize(out.size() - 2);
  return out;
}

bool Blank(pc::TextCell cell) { return cell.character == ' ' || cell.character == 0; }

}  // namespace

std::string ArtSvg(const ScreenCapture& screen, const std::vector<TextRow>& rows,
                   std::string_view label) {
  const int columns = ShownColumns(screen.mode);
  const int count = static_cast<int>(rows.size());
  std::string backgrounds;
  std::string texts;
  for (int row = 0; row < count; ++row) {
    const double baseline = row * kRowHeight + kFontSize;
    std::string spans;
    int column = 0;
    while (column < columns) {
      const CellColours colours = ColoursOf(screen, rows[row][column]);
      const int first = column;
      std::string run;
      while (column < columns) {
        const pc::TextCell cell = rows[row][column];
        const CellColours next = ColoursOf(screen, cell);
        // Blank cells join a run whatever their foreground, since they draw no glyph. A change of
        // background always ends the run.
        if (next.background != colours.background ||
            (!Blank(cell) && next.foreground != colours.foreground)) {
          break;
        }
        run += EscapeHtml(CellText(cell));
        ++column;
      }
      // Black backgrounds get no rect, because the full-size black rect at the top of the picture
      // already paints them.
      if ((colours.background & 0xFFFFFF) != 0) {
        backgrounds += "<rect x=\"" + Number(first * kCellWidth) + "\" y=\"" +
                       Number(row * kRowHeight) + "\" width=\"" +
                       Number((column - first) * kCellWidth) + "\" height=\"" + Number(kRowHeight) +
                       "\" fill=\"" + CssColour(colours.background) + "\"/>";
      }
      // Trailing spaces of the run are trimmed from its text. A run of spaces alone yields no
      // tspan.
      size_t end = run.find_last_not_of(' ');
      if (end == std::string::npos) continue;  // blanks only: the background says it
      spans += "<tspan x=\"" + Number(first * kCellWidth) + "\" fill=\"" +
               CssColour(colours.foreground) + "\">" + run.substr(0, end + 1) + "</tspan>";
    }
    // Rows without any text get no text element. Each baseline sits one font size below its row's
    // top.
    if (!spans.empty()) {
      texts += "<text y=\"" + Number(baseline) + "\" xml:space=\"preserve\">" + spans + "</text>\n";
    }
  }
  const std::string width = Number(columns * kCellWidth);
  const std::string height = Number(count * kRowHeight);
  return "<svg class=\"art\" role=\"img\" aria-label=\"" + EscapeHtml(label) + "\" viewBox=\"0 0 " +
         width + " " + height + "\" width=\"" + width + "\" height=\"" + height +
         "\" font-size=\"" + std::to_string(kFontSize) +
         "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>" + backgrounds + "\n" +
         texts + "</svg>";
}

}  // namespace host
