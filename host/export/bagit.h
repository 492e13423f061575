// The edition as a BagIt 1.0 bag (RFC 8493) for deposit in an archive: the
// edition is the payload under data/, and four tag files beside it say what
// the bag holds, with a checksum for every file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/export/export_directory.h"

namespace host {

inline constexpr const char* kBagPayloadDirectory = "data";

// The bag's tag files, in the order they are written: the tag manifest comes
// last, as it lists the other three.
inline constexpr const char* kBagDeclarationFile = "bagit.txt";
inline constexpr const char* kBagManifestFile = "manifest-sha256.txt";
inline constexpr const char* kBagInfoFile = "bag-info.txt";
inline constexpr const char* kBagTagManifestFile = "tagmanifest-sha256.txt";

std::string BagDeclaration();
// "SHA-256  data/NAME" for every payload file, sorted by name.
std::string BagManifest(const std::vector<WrittenFile>& payload);
// Source-Organization, External-Description, Bagging-Date (YYYY-MM-DD),
// Payload-Oxum (octets.files) and the software that made it.
std::string BagInfo(const std::vector<WrittenFile>& payload, std::string_view bagging_date);
// "SHA-256  NAME" for the tag files written so far.
std::string BagTagManifest(const std::vector<WrittenFile>& tags);

// The bag's date: SOURCE_DATE_EPOCH's day in UTC when it is set (seconds
// since 1970), else the issue's own date, so that one build's bags are the
// same bytes. Nothing when SOURCE_DATE_EPOCH is not a number of seconds.
std::optional<std::string> BaggingDate(const char* source_date_epoch, std::string_view issue_date);

}  // namespace host
