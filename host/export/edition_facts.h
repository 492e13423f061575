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

// The licences by SPDX identifier: the program's code, and the issue's
// content (its words, pictures, ANSI screens, music, the intro's text and art).
inline constexpr const char* kCodeLicence = "MIT";
inline constexpr const char* kContentLicence = "CC-BY-4.0";

inline constexpr const char* kLicence =
    "The issue's texts, pictures, ANSI screens and music, and the intro's text and art, are "
    "original work of the Tessaron project, made for this issue, under the Creative Commons "
    "Attribution 4.0 International licence (CC-BY-4.0): share and adapt them, crediting the "
    "Tessaron developers and the artists and writers named in issue.json. The program that "
    "made this edition is under the MIT licence. The screen pictures are drawn in VGA fonts "
    "from Debian's console-data (8 x 16) and python3-pcbasic (8 x 8) packages, under their own "
    "licences; the music is played by libxmp (LGPL 2.1 or later).";

}  // namespace host
