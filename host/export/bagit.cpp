/*
 * Builds the text of the bag's four tag files from the export's list of written files, and chooses
 * the bag's date. Both manifests come from ManifestLines, which sorts a copy of the list by name
 * so their bytes do not depend on the order of writing; the payload manifest puts the payload
 * directory before each name, the tag manifest nothing. BaggingDate prefers SOURCE_DATE_EPOCH's
 * day in UTC and falls back to the issue's own date.
 */
#include "host/export/bagit.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "host/export/edition_facts.h"
#include "shell/issue.h"

namespace host {
namespace {

// Takes the list by value, so sorting leaves the caller's order of writing untouched.
std::string ManifestLines(std::vector<WrittenFile> files, std::string_view prefix) {
  std::sort(files.begin(), files.end(),
            [](const WrittenFile& a, const WrittenFile& b) { return a.name < b.name; });
  std::string text;
  for (const WrittenFile& file : files) {
    text += file.sha256 + "  " + std::string(prefix) + file.name + "\n";
  }
  return text;
}

}  // namespace

std::string BagDeclaration() { return "BagIt-Version: 1.0\nTag-File-Character-Encoding: UTF-8\n"; }

std::string BagManifest(const std::vector<WrittenFile>& payload) {
  return ManifestLines(payload, std::string(kBagPayloadDirectory) + "/");
}

std::string BagInfo(const std::vector<WrittenFile>& payload, std::string_view bagging_date) {
  const IssueFacts facts = DescribeIssue();
  uint64_t octets = 0;
  // Payload-Oxum is the total of the bytes, a dot, then the count of files: files of 100, 200 and
  // 50 bytes give "350.3".
  for (const WrittenFile& file : payload) octets += file.size;
  return "Source-Organization: " + std::string(facts.group) + "\n" +
         "External-Description: " + std::string(facts.magazine) + " " + std::string(facts.number) +
         ", " + std::string(facts.date) +
         ": a disk magazine for DOS PCs, as an archive edition (index.html; issue.json "
         "describes every file)\n" +
         "Bagging-Date: " + std::string(bagging_date) + "\n" +
         "Payload-Oxum: " + std::to_string(octets) + "." + std::to_string(payload.size()) + "\n" +
         "Bag-Software-Agent: " + kGenerator + " " + GeneratorVersion() + "\n";
}

std::string BagTagManifest(const std::vector<WrittenFile>& tags) { return ManifestLines(tags, ""); }

std::optional<std::string> BaggingDate(const char* source_date_epoch, std::string_view issue_date) {
  if (source_date_epoch == nullptr || *source_date_epoch == '\0') {
    return std::string(issue_date);
  }
  const std::string_view digits(source_date_epoch);
  // At most 12 digits, so std::stoll cannot overflow; a sign, a space or any other character is
  // refused.
  if (digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  // Rounds down to the whole day: 86399 seconds still falls on the epoch's first day, and 86400
  // falls on its second.
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(
      std::chrono::sys_seconds(std::chrono::seconds(std::stoll(std::string(digits)))));
  const std::chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return std::string(text);
}

}  // namespace host
