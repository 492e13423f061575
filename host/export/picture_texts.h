// What every picture of the edition says of itself in its PNG text chunks:
// its title, its author, the copyright and licence, and where it comes from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/headless/png_writer.h"

namespace host {

std::vector<PngText> PictureTexts(std::string_view title, std::string_view author);

// The artwork (the menu, the backdrops): its makers, from the credits.
std::string ArtworkAuthors();

}  // namespace host
