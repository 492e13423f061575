// SHA-256 (FIPS 180-4), for issue.json's checksums.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace host
