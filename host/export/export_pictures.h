// The issue's pictures as PNG files through its palette, for archives.
#pragma once

#include <string>
#include <vector>

#include "host/headless/png_writer.h"
#include "pc/scanout.h"

namespace host {

// The issue's pictures (menu, backdrops; see IssuePictureFileName) as the
// monitor shows them, each shown by the issue program on a machine of its own.
std::vector<pc::Frame> IssuePictureFrames();

// The same pictures as the VGA holds them: mode 13h's 320 x 200 bytes and
// the DAC's 256 colours as the monitor shows them.
std::vector<IndexedPicture> IssueIndexedPictures();

// Writes menu.png, review_backdrop.png, second_review_backdrop.png and
// article_backdrop.png (320 x 200) into `directory`. Returns the process's
// exit status: 0, or 1 with a message on standard error.
int ExportPictures(const std::string& directory);

}  // namespace host
