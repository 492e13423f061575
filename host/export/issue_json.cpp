/*
 * Builds issue.json by hand as text. Small helpers escape strings, join lists at a given indent
 * and give each written file a role and media type from its name alone. IssueJson then strings
 * these together with the capture's entries, the issue's facts, the credits, the ANSI screens and
 * the music. Nothing here reads a clock or the disk, so the bytes depend only on the inputs and
 * the compiled-in facts. The newlines and spaces inside the literals are chosen so that nested
 * lists line up with the indent passed to List.
 */
#include "host/export/issue_json.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "host/export/edition_facts.h"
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

// Items are already JSON text. For example, {"1", "2"} with indent "  " gives "[", then "    1,"
// and "    2" on their own lines, then "  ]". The closing bracket carries no newline, so the
// caller places what follows.
std::string List(const std::vector<std::string>& items, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string out = "[\n";
  for (size_t i = 0; i < items.size(); ++i) {
    out += indent + "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  }
  return out + indent + "]";
}

// A value outside the four listed kinds falls out of the switch and gives "".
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

// The size check comes first because the subtraction would wrap for a shorter text. The match is
// case-sensitive.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// substr clamps its count, so a text shorter than `start` simply compares unequal.
bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// What a file is for, from where the layout puts it.
std::string RoleOf(std::string_view name) {
  // Exact layout names are tested first. The generic top-level rules at the end therefore see only
  // names that matched nothing else.
  if (name == kIndexFile) return "index";
  if (name == kColophonFile) return "colophon";
  if (name == kCreditsPageFile) return "credits-page";
  if (name == kCreditsFile) return "credits-text";
  if (name == kStyleFile) return "style";
  if (name == kMusicFile) return "music-module";
  if (name == kSongFile) return "music-recording";
  if (name == kSongOpusFile) return "music-compressed";
  if (name == kFilmFile) return "walkthrough-film";
  if (StartsWith(name, "LICENSES/")) return "licence-text";
  if (name == "FILE_ID.DIZ") return "file-id-diz";
  if (EndsWith(name, ".NFO")) return "nfo";
  if (name == "README.txt") return "readme";
  // "pictures/indexed/" is tested before the broader "pictures/" prefix; swapping them would label
  // every indexed picture "picture".
  if (StartsWith(name, "screens/")) return "page-screenshot";
  if (StartsWith(name, "pictures/indexed/")) return "picture-indexed";
  if (StartsWith(name, "pictures/")) return "picture";
  // Inside ansi/, the longer endings "-sauce.ans" and "-tall.png" are tested before ".ans" and
  // ".png". Those would otherwise swallow them.
  if (StartsWith(name, "ansi/")) {
    if (EndsWith(name, "-sauce.ans")) return "ansi-with-sauce";
    if (EndsWith(name, ".ans")) return "ansi-as-shipped";
    if (EndsWith(name, "-tall.png")) return "ansi-whole-picture";
    if (EndsWith(name, ".png")) return "ansi-final-screen";
    if (EndsWith(name, ".txt")) return "ansi-text";
  }
  // Only names without any '/' count as entry files. An .html or .txt in a subfolder not matched
  // above is "other".
  if (name.find('/') == std::string_view::npos && EndsWith(name, ".html")) return "entry-page";
  if (name.find('/') == std::string_view::npos && EndsWith(name, ".txt")) return "entry-text";
  return "other";
}

std::string MediaTypeOf(std::string_view name) {
  static constexpr std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {"README.txt", "text/plain; charset=us-ascii"},
      {".txt", "text/plain; charset=utf-8"},
      {".DIZ", "text/plain; charset=ibm437"},
      {".NFO", "text/plain; charset=ibm437"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".ans", "text/x-ansi; charset=ibm437"},
      {".mod", "audio/x-mod"},
      {".wav", "audio/wav"},
      {".opus", "audio/ogg; codecs=opus"},
      {".webm", "video/webm"},
      {".mp4", "video/mp4"},
  };
  // The first matching ending wins, so the table's order is significant. "README.txt" precedes
  // ".txt" to get us-ascii rather than utf-8. Matching is case-sensitive, so "FILE_ID.DIZ" matches
  // ".DIZ" but a lowercase ".diz" would fall through to octet-stream.
  for (const auto& [end, type] : kTypes) {
    if (EndsWith(name, end)) return type;
  }
  return "application/octet-stream";
}

std::string FileJson(const WrittenFile& file) {
  std::string json =
      "{\"name\": " + Quoted(file.name) + ", \"role\": " + Quoted(RoleOf(file.name)) +
      ", \"media_type\": " + Quoted(MediaTypeOf(file.name)) +
      ", \"size\": " + std::to_string(file.size) + ", \"sha256\": " + Quoted(file.sha256);
  // Width and height are written only for files with a positive width. Every other file omits both
  // keys rather than writing zeros.
  if (file.width > 0) {
    json += ", \"width\": " + std::to_string(file.width) +
            ", \"height\": " + std::to_string(file.height);
  }
  return json + "}";
}

// "tinfoil & kiln" as ["tinfoil", "kiln"].
std::string ArtistList(std::string_view artists) {
  // Splits on " & " exactly. "tinfoil & kiln" finds the separator at 7, takes "tinfoil", resumes
  // at 10 and takes "kiln" up to the end. The loop ends once `start` passes the size. `out.size()
  // > 1` tells whether a name already follows the "[".
  std::string out = "[";
  for (size_t start = 0; start <= artists.size();) {
    size_t end = artists.find(" & ", start);
    if (end == std::string_view::npos) end = artists.size();
    out += (out.size() > 1 ? ", " : "") + Quoted(artists.substr(start, end - start));
    start = end + 3;
  }
  return out + "]";
}

// The code's and the content's licences by SPDX identifier, the statement,
// and where the edition keeps their texts.
std::string LicenceJson() {
  return "{\"code\": " + Quoted(kCodeLicence) + ", \"content\": " + Quoted(kContentLicence) +
         ", \"texts\": {" + Quoted(kCodeLicence) + ": " + Quoted(kCodeLicenceFile) + ", " +
         Quoted(kContentLicence) + ": " + Quoted(kContentLicenceFile) +
         "}, \"statement\": " + Quoted(kLicence) + "}";
}

}  // namespace

// Expects exactly "<Month> <year>" with one blank. "December 1995" splits into "December" and
// "1995", matches index 11 and gives "1995-12".
std::string IsoMonthOf(std::string_view date) {
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  const size_t blank = date.find(' ');
  if (blank == std::string_view::npos) return "";
  const std::string_view month = date.substr(0, blank);
  const std::string_view year = date.substr(blank + 1);
  // The year must be exactly four digits. "December 95" and "December  1995" (two blanks, so the
  // year reads " 1995") both give "".
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string_view::npos) {
    return "";
  }
  for (int index = 0; index < 12; ++index) {
    if (month == kMonths[index]) {
      // Zero-pads months 1 to 9. "May 1995" is index 4, so it gives "1995-05". Month names must
      // match in full and in case.
      return std::string(year) + "-" + (index < 9 ? "0" : "") + std::to_string(index + 1);
    }
  }
  return "";
}

std::string IssueJson(const EditionContents& edition, const std::vector<WrittenFile>& files) {
  const IssueFacts facts = DescribeIssue();
  // A number made only of digits is written bare as a JSON number. Anything else, including an
  // empty number, is written as a quoted string.
  const bool numeric = !facts.number.empty() &&
                       facts.number.find_first_not_of("0123456789") == std::string_view::npos;
  std::vector<std::string> entries;
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    // edition.capture must be set and hold kMenuEntryCount entries; it is dereferenced and indexed
    // without checks.
    const EntryCapture& capture = edition.capture->entries[entry];
    const std::string stem = EntryStem(entry, capture.facts.name);
    std::vector<std::string> names = {Quoted(EntryPageFile(stem))};
    const bool reader = capture.facts.kind == IssueEntryKind::kArticle ||
                        capture.facts.kind == IssueEntryKind::kReview;
    if (reader) names.push_back(Quoted(EntryTextFile(stem)));
    // Each captured page adds files. A gallery page adds the five ANSI files of the screen with
    // that page's index. Any other page adds its own screenshot. An entry with N pages therefore
    // lists 5N or N such names after its page and text files.
    for (int page = 0; page < static_cast<int>(capture.pages.size()); ++page) {
      if (capture.facts.kind == IssueEntryKind::kAnsiGallery) {
        for (const std::string& name :
             {AnsiBytesFile(page), AnsiSauceFile(page), AnsiScreenFile(page), AnsiTallFile(page),
              AnsiTextFile(page)}) {
          names.push_back(Quoted(name));
        }
      } else {
        names.push_back(Quoted(EntryScreenFile(stem, page)));
      }
    }
    // A negative picture index means the entry has no backdrop picture to list.
    if (capture.facts.picture >= 0) names.push_back(Quoted(PictureFile(capture.facts.picture)));
    // The "writer" key is left out entirely when the writer is empty, instead of being written as
    // "".
    entries.push_back(
        "{\n      \"number\": " + std::to_string(entry + 1) + ",\n      \"title\": " +
        Quoted(capture.facts.title) + ",\n      \"kind\": " + Quoted(KindWord(capture.facts.kind)) +
        (capture.facts.writer.empty() ? std::string()
                                      : ",\n      \"writer\": " + Quoted(capture.facts.writer)) +
        ",\n      \"page_count\": " + std::to_string(capture.pages.size()) +
        ",\n      \"files\": " + List(names, "      ") + "\n    }");
  }
  std::vector<std::string> pictures;
  for (int picture = 0; picture < kIssuePictureCount; ++picture) {
    pictures.push_back(Quoted(PictureFile(picture)));
  }
  std::vector<std::string> people;
  for (const IssueCredit& credit : DescribeIssueCredits()) {
    people.push_back("{\"role\": " + Quoted(credit.role) + ", \"name\": " + Quoted(credit.name) +
                     "}");
  }
  std::vector<std::string> ansi;
  for (int screen = 0; screen < kIssueAnsiScreenCount; ++screen) {
    const IssueAnsiCredit credit = DescribeIssueAnsiCredit(screen);
    ansi.push_back(
        "{\"file\": " + Quoted(AnsiBytesFile(screen)) + ", \"title\": " + Quoted(credit.title) +
        ", \"artists\": " + ArtistList(credit.artists) + ", \"group\": " + Quoted(credit.group) +
        ", \"with_sauce\": " + Quoted(AnsiSauceFile(screen)) +
        ", \"columns\": 80, \"rows\": " + std::to_string(edition.ansi_rows[screen]) +
        ", \"screen_rows\": 25, \"font\": \"IBM VGA\", \"code_page\": 437"
        ", \"line_end\": \"CR LF\"}");
  }
  std::vector<std::string> listed;
  for (const WrittenFile& file : files) listed.push_back(FileJson(file));

  std::string json =
      "{\n  \"format\": \"tessaron-issue\",\n  \"format_version\": " + Quoted(kFormatVersion) +
      ",\n  \"generator\": {\"name\": " + Quoted(kGenerator) +
      ", \"version\": " + Quoted(GeneratorVersion()) + "}" +
      ",\n  \"title\": " + Quoted(facts.magazine) +
      ",\n  \"issue\": " + (numeric ? std::string(facts.number) : Quoted(facts.number)) +
      ",\n  \"date\": " + Quoted(IsoMonthOf(facts.date)) +
      ",\n  \"date_as_printed\": " + Quoted(facts.date) + ",\n  \"group\": " + Quoted(facts.group) +
      ",\n  \"language\": " + Quoted(kLanguage) + ",\n  \"licence\": " + LicenceJson() +
      ",\n  \"index\": " + Quoted(kIndexFile) + ",\n  \"entries\": " + List(entries, "  ") +
      ",\n  \"pictures\": " + List(pictures, "  ") +
      ",\n  \"credits\": {\n    \"text\": " + Quoted(kCreditsFile) +
      ",\n    \"page\": " + Quoted(kCreditsPageFile) +
      ",\n    \"people\": " + List(people, "    ") + "\n  }" +
      ",\n  \"ansi\": " + List(ansi, "  ") + ",\n  \"music\": ";
  // Music is described only when the edition was made with music and has song facts. Otherwise the
  // key holds null.
  if (edition.with_music && edition.song != nullptr) {
    const SongFacts& song = *edition.song;
    json += "{\n    \"module\": " + Quoted(kMusicFile) + ",\n    \"title\": " + Quoted(song.title) +
            ",\n    \"format\": " + Quoted(song.format) +
            ",\n    \"channels\": " + std::to_string(song.channels) +
            ",\n    \"length_ms\": " + std::to_string(song.length_ms) +
            ",\n    \"one_pass\": " + Quoted(kSongFile) +
            ",\n    \"one_pass_format\": {\"encoding\": \"PCM signed 16-bit little-endian\", "
            "\"channels\": 1, \"rate_hz\": " +
            std::to_string(edition.capture->song_rate_hz) +
            "},\n    \"compressed\": " + Quoted(kSongOpusFile) + ",\n    \"seconds\": " +
            std::to_string(edition.capture->song.size() / edition.capture->song_rate_hz) + "\n  }";
  } else {
    json += "null";
  }
  json += ",\n  \"files\": " + List(listed, "  ");
  return json + "\n}\n";
}

}  // namespace host
