#include "host/export/issue_json.h"

#include <cstdio>
#include <vector>

#include "host/export/export_layout.h"

namespace host {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;  // UTF-8 passes as it is
    }
  }
  return out + "\"";
}

std::string List(const std::vector<std::string>& items, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string out = "[\n";
  for (size_t i = 0; i < items.size(); ++i) {
    out += indent + "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  }
  return out + indent + "]";
}

std::string KindWord(IssueEntryKind kind) {
  switch (kind) {
    case IssueEntryKind::kArticle:
      return "article";
    case IssueEntryKind::kReview:
      return "review";
    case IssueEntryKind::kAnsiGallery:
      return "ansi-gallery";
    case IssueEntryKind::kIntro:
      return "intro";
  }
  return "";
}

}  // namespace

std::string IssueJson(const EditionContents& edition) {
  const IssueFacts facts = DescribeIssue();
  const bool numeric = !facts.number.empty() &&
                       facts.number.find_first_not_of("0123456789") == std::string_view::npos;
  std::vector<std::string> entries;
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const EntryCapture& capture = edition.capture->entries[entry];
    const std::string stem = EntryStem(entry, capture.facts.title);
    std::vector<std::string> files = {Quoted(EntryPageFile(stem))};
    const bool reader = capture.facts.kind == IssueEntryKind::kArticle ||
                        capture.facts.kind == IssueEntryKind::kReview;
    if (reader) files.push_back(Quoted(EntryTextFile(stem)));
    for (int page = 0; page < static_cast<int>(capture.pages.size()); ++page) {
      if (capture.facts.kind == IssueEntryKind::kAnsiGallery) {
        for (const std::string& name :
             {AnsiBytesFile(page), AnsiScreenFile(page), AnsiTallFile(page), AnsiTextFile(page)}) {
          files.push_back(Quoted(name));
        }
      } else {
        files.push_back(Quoted(EntryScreenFile(stem, page)));
      }
    }
    if (capture.facts.picture >= 0) files.push_back(Quoted(PictureFile(capture.facts.picture)));
    entries.push_back("{\n      \"number\": " + std::to_string(entry + 1) +
                      ",\n      \"title\": " + Quoted(capture.facts.title) +
                      ",\n      \"kind\": " + Quoted(KindWord(capture.facts.kind)) +
                      ",\n      \"page_count\": " + std::to_string(capture.pages.size()) +
                      ",\n      \"files\": " + List(files, "      ") + "\n    }");
  }
  std::vector<std::string> pictures;
  for (int picture = 0; picture < kIssuePictureCount; ++picture) {
    pictures.push_back(Quoted(PictureFile(picture)));
  }
  std::string json =
      "{\n  \"title\": " + Quoted(facts.magazine) +
      ",\n  \"issue\": " + (numeric ? std::string(facts.number) : Quoted(facts.number)) +
      ",\n  \"date\": " + Quoted(facts.date) + ",\n  \"index\": " + Quoted(kIndexFile) +
      ",\n  \"entries\": " + List(entries, "  ") + ",\n  \"pictures\": " + List(pictures, "  ") +
      ",\n  \"credits\": " + Quoted(kCreditsFile) + ",\n  \"music\": ";
  if (edition.with_music) {
    json += "{\n    \"module\": " + Quoted(kMusicFile) +
            ",\n    \"one_pass\": " + Quoted(kSongFile) + ",\n    \"seconds\": " +
            std::to_string(edition.capture->song.size() / edition.capture->song_rate_hz) + "\n  }";
  } else {
    json += "null";
  }
  return json + "\n}\n";
}

}  // namespace host
