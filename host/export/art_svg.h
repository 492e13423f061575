// The gallery's text art as a picture drawn in text: an SVG image of the
// screen's characters in the screen's own sixteen colours. It is a picture
// (role "img", read by its label), so its colours stay the art's and are not
// lifted for reading; its characters remain text to select and search, and
// what a reader needs of them is given as text beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/export/screen_capture.h"

namespace host {

std::string ArtSvg(const ScreenCapture& screen, const std::vector<TextRow>& rows,
                   std::string_view label);

}  // namespace host
