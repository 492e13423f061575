/*
 * Builds the PNG text chunks for a picture from the issue's facts and the edition's fixed licence
 * and generator strings. It also gathers the artwork's makers from the issue credits for use as
 * the Author text.
 */
#include "host/export/picture_texts.h"

#include "host/export/edition_facts.h"
#include "shell/issue.h"

namespace host {

std::vector<PngText> PictureTexts(std::string_view title, std::string_view author) {
  const IssueFacts facts = DescribeIssue();
  // The magazine name and number joined by " #". This prefix is shared by the Title and Source
  // texts.
  const std::string issue = std::string(facts.magazine) + " #" + std::string(facts.number);
  return {
      {"Title", issue + ": " + std::string(title)},
      {"Author", std::string(author)},
      {"Copyright", std::string("Copyright 2026 The Tessaron developers; licensed under ") +
                        kContentLicence + " (Creative Commons Attribution 4.0 International)"},
      {"Source", issue + " (" + std::string(facts.date) + "), " + std::string(facts.group) +
                     "; exported by " + kGenerator + " " + GeneratorVersion()},
  };
}

std::string ArtworkAuthors() {
  std::string authors;
  for (const IssueCredit& credit : DescribeIssueCredits()) {
    // Only credits whose role is exactly "concept and artwork" count, joined by ", " in credit
    // order. The result is "" when there are none.
    if (credit.role != "concept and artwork") continue;
    authors += (authors.empty() ? "" : ", ") + std::string(credit.name);
  }
  return authors;
}

}  // namespace host
