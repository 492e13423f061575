// What the edition says of itself: the program that made it, the version of
// issue.json's format, and the licence statement of what it contains.
#pragma once

#include <string>

namespace host {

inline constexpr const char* kGenerator = "tessaron";
inline std::string GeneratorVersion() { return TESSARON_VERSION; }

// issue.json's format; a reader that knows version 1 reads every 1.x.
inline constexpr const char* kFormatVersion = "1.0";

// The language of the texts (BCP 47).
inline constexpr const char* kLanguage = "en";

inline constexpr const char* kLicence =
    "The issue's texts, pictures, ANSI screens and music are original work of the Tessaron "
    "project, made for this issue, and are distributed with it under the same terms as its "
    "source. The screen pictures are drawn in VGA fonts from Debian's console-data (8 x 16) "
    "and python3-pcbasic (8 x 8) packages, under their own licences; the music is played by "
    "libxmp (LGPL 2.1 or later).";

}  // namespace host
