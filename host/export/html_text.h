// Screens as HTML: the text cells in their colours, code page 437 as Unicode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/export/screen_capture.h"

namespace host {

// &, <, > and " as entities.
std::string EscapeHtml(std::string_view text);

// A <pre class="screen"> of the rows (the shown columns only), one <span>
// for each run of equal colours; rows after the last one with text and
// trailing blanks on black are left out.
std::string ScreenHtml(const ScreenCapture& screen, const std::vector<TextRow>& rows);

}  // namespace host
