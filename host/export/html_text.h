// Screens as HTML: the text cells in their colours, code page 437 as Unicode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/export/screen_capture.h"

namespace host {

// &, <, > and " as entities.
std::string EscapeHtml(std::string_view text);

// A <pre class="screen columns-N"> of the rows (the N shown columns only),
// one <span> for each run of equal colours, each colour lifted to read
// against its background (contrast.h); rows after the last one with text and
// trailing blanks on black are left out. With a `label` the text is art: a
// screen reader reads the label in place of its characters.
std::string ScreenHtml(const ScreenCapture& screen, const std::vector<TextRow>& rows,
                       std::string_view label = {});

}  // namespace host
