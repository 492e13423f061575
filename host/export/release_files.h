// The release's own files in the edition: FILE_ID.DIZ, the NFO and the
// README at the top of the folder as shipped, and the first two shown on the
// index as the boards showed them.
#pragma once

#include <string>

namespace host {

// The index's section that shows FILE_ID.DIZ and the NFO as text, with
// links to the files.
std::string ReleaseFilesSection();

}  // namespace host
