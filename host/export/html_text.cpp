/*
 * Turns captured text screens into HTML. EscapeHtml makes text fit for element content and
 * double-quoted attributes. ScreenHtml first measures where each row's visible text ends. It then
 * walks each row in runs of cells that look alike, escaping every cell's text and giving each run
 * one span whose colour is lifted by ReadableColour.
 */
#include "host/export/html_text.h"

#include <cstdio>

#include "host/export/contrast.h"

namespace host {
namespace {

std::string CssColour(uint32_t rgb) {
  char text[8];
  // Only the low 24 bits are printed, so "#" plus six digits plus the terminator fits in the 8
  // bytes.
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
  return text;
}

// A NUL character counts as blank, just like a space.
bool Blank(pc::TextCell cell) { return cell.character == ' ' || cell.character == 0; }

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Single quotes pass through unchanged; the attributes written in this code all use double
      // quotes.
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ScreenHtml(const ScreenCapture& screen, const std::vector<TextRow>& rows,
                       std::string_view label) {
  const int columns = ShownColumns(screen.mode);
  // Where each row's text ends: blanks on black at the end are not written.
  std::vector<int> ends;
  for (const TextRow& row : rows) {
    int end = columns;
    // Only blanks on black are trimmed, so a blank cell with a coloured background keeps its
    // colour. A row whose last 10 of 80 cells are spaces on black ends at 70.
    while (end > 0 && Blank(row[end - 1]) &&
           (ColoursOf(screen, row[end - 1]).background & 0xFFFFFF) == 0) {
      --end;
    }
    ends.push_back(end);
  }
  while (!ends.empty() && ends.back() == 0) ends.pop_back();

  std::string html = "<pre class=\"screen columns-" + std::to_string(columns) + "\"";
  if (!label.empty()) html += " role=\"img\" aria-label=\"" + EscapeHtml(label) + "\"";
  html += ">";
  for (size_t row = 0; row < ends.size(); ++row) {
    if (row > 0) html += "\n";
    int column = 0;
    while (column < ends[row]) {
      const CellColours colours = ColoursOf(screen, rows[row][column]);
      std::string run;
      while (column < ends[row]) {
        const pc::TextCell cell = rows[row][column];
        const CellColours next = ColoursOf(screen, cell);
        // A blank cell joins the run whatever its foreground, since no glyph shows, but it must
        // share the run's background.
        const bool same = next.background == colours.background &&
                          (Blank(cell) || next.foreground == colours.foreground);
        if (!same) break;
        run += EscapeHtml(CellText(cell));
        ++column;
      }
      // The magazine's colour, lifted where it would not read on its background.
      html += "<span style=\"color:" +
              CssColour(ReadableColour(colours.foreground, colours.background));
      // A black background is left to the page's own black, which the style sheet sets.
      if ((colours.background & 0xFFFFFF) != 0) {
        html += ";background:" + CssColour(colours.background);
      }
      html += "\">" + run + "</span>";
    }
  }
  return html + "</pre>";
}

}  // namespace host
