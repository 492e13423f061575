// The licences' texts as LICENSES/ holds them, compiled in at build time so
// that every edition ships them beside what they cover.
#pragma once

#include <string_view>

namespace host {

std::string_view CodeLicenceText();     // MIT
std::string_view ContentLicenceText();  // CC-BY-4.0

}  // namespace host
