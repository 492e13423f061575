#include "host/export/html_pages.h"

#include "host/export/ansi_rendering.h"
#include "host/export/export_layout.h"
#include "host/export/html_text.h"

namespace host {
namespace {

// The menu picture is shown three times as wide and, as a VGA monitor
// stretched mode 13h to 4:3, 3.6 times as high; its map scales alike.
constexpr int kMenuWidth = 960;
constexpr int kMenuHeight = 720;

std::string IssueName() {
  const IssueFacts facts = DescribeIssue();
  return std::string(facts.magazine) + " #" + std::string(facts.number);
}

std::string Title(const EditionContents& edition, int entry) {
  return EscapeHtml(edition.capture->entries[entry].facts.title);
}

std::string Stem(const EditionContents& edition, int entry) {
  return EntryStem(entry, edition.capture->entries[entry].facts.title);
}

std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         title + "</title>\n<link rel=\"stylesheet\" href=\"" + kStyleFile +
         "\">\n</head>\n<body>\n";
}

std::string KindName(IssueEntryKind kind) {
  switch (kind) {
    case IssueEntryKind::kArticle:
      return "Article";
    case IssueEntryKind::kReview:
      return "Review";
    case IssueEntryKind::kAnsiGallery:
      return "ANSI gallery";
    case IssueEntryKind::kIntro:
      return "Intro";
  }
  return "";
}

std::string PageCount(const EntryCapture& entry) {
  const int count = static_cast<int>(entry.pages.size());
  if (entry.facts.kind == IssueEntryKind::kIntro) return "a notice";
  const char* unit = entry.facts.kind == IssueEntryKind::kAnsiGallery ? "screen" : "page";
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// Index, previous and next entry.
std::string EntryNavigation(const EditionContents& edition, int entry) {
  std::string html =
      "<nav class=\"entries\"><a href=\"" + std::string(kIndexFile) + "\">Contents</a>";
  if (entry > 0) {
    html += " <a href=\"" + EntryPageFile(Stem(edition, entry - 1)) + "\" rel=\"prev\">&larr; " +
            Title(edition, entry - 1) + "</a>";
  }
  if (entry + 1 < kMenuEntryCount) {
    html += " <a href=\"" + EntryPageFile(Stem(edition, entry + 1)) + "\" rel=\"next\">" +
            Title(edition, entry + 1) + " &rarr;</a>";
  }
  return html + "</nav>\n";
}

std::string PageNavigation(int page, int count) {
  std::string html = "<nav class=\"pages\">";
  html += page > 0 ? "<a href=\"#page-" + std::to_string(page) + "\">&uarr; page " +
                         std::to_string(page) + "</a>"
                   : "<span>first page</span>";
  html += page + 1 < count ? " <a href=\"#page-" + std::to_string(page + 2) + "\">&darr; page " +
                                 std::to_string(page + 2) + "</a>"
                           : " <span>last page</span>";
  return html + " <a href=\"" + std::string(kIndexFile) + "\">contents</a></nav>\n";
}

std::string ReaderPages(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const std::string stem = Stem(edition, entry);
  const int count = static_cast<int>(capture.pages.size());
  std::string html;
  for (int page = 0; page < count; ++page) {
    const ScreenCapture& screen = capture.pages[page];
    const std::string number = std::to_string(page + 1);
    html += "<section class=\"page\" id=\"page-" + number + "\">\n<h2>Page " + number + " of " +
            std::to_string(count) + "</h2>\n<div class=\"pair\">\n" +
            ScreenHtml(screen, ScreenRows(screen)) + "\n<img class=\"shot\" src=\"" +
            EntryScreenFile(stem, page) + "\" width=\"640\" height=\"480\" alt=\"Page " + number +
            " as the reader shows it, over its backdrop\">\n</div>\n" +
            PageNavigation(page, count) + "</section>\n";
  }
  if (capture.facts.picture >= 0) {
    html += "<p class=\"files\">The backdrop: <a href=\"" + PictureFile(capture.facts.picture) +
            "\">" + std::string(IssuePictureFileName(capture.facts.picture)) + "</a></p>\n";
  }
  return html;
}

std::string GalleryScreens(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const int count = static_cast<int>(capture.pages.size());
  std::string html;
  for (int screen = 0; screen < count; ++screen) {
    const ScreenCapture& shown = capture.pages[screen];
    const std::string number = std::to_string(screen + 1);
    html += "<section class=\"page\" id=\"page-" + number + "\">\n<h2>Screen " + number + " of " +
            std::to_string(count) + "</h2>\n" + ScreenHtml(shown, ScreenRows(shown)) +
            "\n<img class=\"shot\" src=\"" + AnsiScreenFile(screen) +
            "\" width=\"720\" height=\"540\" alt=\"Screen " + number +
            " as the console left it\">\n<p class=\"files\"><a href=\"" + AnsiTallFile(screen) +
            "\">the whole picture as it scrolled by</a> (" +
            std::to_string(TallRows(RenderAnsi(IssueAnsiScreenBytes(screen)).screen).size()) +
            " rows), <a href=\"" + AnsiBytesFile(screen) +
            "\">the ANSI file as shipped</a>, <a href=\"" + AnsiTextFile(screen) +
            "\">its text</a></p>\n" + PageNavigation(screen, count) + "</section>\n";
  }
  return html;
}

std::string IntroNotice(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const std::string stem = Stem(edition, entry);
  std::string html =
      "<p>This entry starts the intro, a program of its own (intro.exe beside the issue), "
      "after a notice:</p>\n";
  if (!capture.pages.empty()) {
    const ScreenCapture& screen = capture.pages.front();
    html += "<div class=\"pair\">\n" + ScreenHtml(screen, ScreenRows(screen)) +
            "\n<img class=\"shot\" src=\"" + EntryScreenFile(stem, 0) +
            "\" width=\"640\" height=\"480\" alt=\"The notice before the intro\">\n</div>\n";
  }
  return html;
}

}  // namespace

std::string StyleSheet() {
  return "/* The exported edition of the issue: text screens on black. */\n"
         "body { background: #000; color: #aaa; margin: 0 auto; padding: 0.5em 1.5em;\n"
         "  max-width: 1400px;\n"
         "  font-family: \"DejaVu Sans Mono\", \"Consolas\", \"Menlo\", monospace; }\n"
         "a { color: #5ff; }\n"
         "h1, h2 { color: #fff; font-weight: normal; }\n"
         "img { image-rendering: pixelated; image-rendering: crisp-edges; }\n"
         "img.menu { max-width: none; display: block; }\n"
         ".pair { display: flex; flex-wrap: wrap; gap: 2em; align-items: flex-start; }\n"
         "pre.screen { background: #000; color: #aaa; margin: 0; padding: 0.5em;\n"
         "  font-size: 15px; line-height: 1.2; border: 1px solid #333; overflow-x: auto;\n"
         "  font-family: \"DejaVu Sans Mono\", \"Consolas\", \"Menlo\", monospace; }\n"
         "img.shot { border: 1px solid #333; flex: 1 1 320px; max-width: 640px;\n"
         "  height: auto; aspect-ratio: 4 / 3; }\n"
         "section.page { margin-bottom: 2.5em; }\n"
         "nav a, nav span { margin-right: 1.5em; }\n"
         "nav span { color: #555; }\n"
         ".files { color: #888; }\n"
         ".menu-box { overflow-x: auto; }\n";
}

std::string IndexPage(const EditionContents& edition) {
  const IssueFacts facts = DescribeIssue();
  std::string html = Head(EscapeHtml(IssueName()) + ", " + EscapeHtml(facts.date));
  html += "<header>\n<h1>" + EscapeHtml(IssueName()) + "</h1>\n<p>" + EscapeHtml(facts.date) +
          "</p>\n</header>\n<main>\n";
  if (!edition.film_file.empty()) {
    html += "<video class=\"film\" src=\"" + edition.film_file +
            "\" controls preload=\"metadata\" width=\"960\" height=\"720\" "
            "style=\"max-width: 100%; height: auto\">A walk through " +
            EscapeHtml(IssueName()) + " (<a href=\"" + edition.film_file +
            "\">WebM film</a>)</video>\n";
  }
  // The menu as the issue shows it; its map opens what a click there opens.
  html += "<div class=\"menu-box\">\n<img class=\"menu\" src=\"" + PictureFile(0) + "\" width=\"" +
          std::to_string(kMenuWidth) + "\" height=\"" + std::to_string(kMenuHeight) +
          "\" usemap=\"#menu\" alt=\"The menu of " + EscapeHtml(IssueName()) +
          "\">\n<map name=\"menu\">\n";
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const IssueEntryFacts& box = edition.capture->entries[entry].facts;
    const int left = box.x_first * kMenuWidth / pc::kScreenWidth;
    const int top = box.y_first * kMenuHeight / pc::kScreenHeight;
    const int right = kMenuWidth - 1;
    const int bottom = ((box.y_last + 1) * kMenuHeight) / pc::kScreenHeight - 1;
    html += "<area shape=\"rect\" coords=\"" + std::to_string(left) + "," + std::to_string(top) +
            "," + std::to_string(right) + "," + std::to_string(bottom) + "\" href=\"" +
            EntryPageFile(Stem(edition, entry)) + "\" alt=\"" + Title(edition, entry) + "\">\n";
  }
  html += "</map>\n</div>\n<nav class=\"contents\">\n<h2>Contents</h2>\n<ol>\n";
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const EntryCapture& capture = edition.capture->entries[entry];
    const std::string stem = Stem(edition, entry);
    html += "<li><a href=\"" + EntryPageFile(stem) + "\">" + Title(edition, entry) + "</a> (" +
            KindName(capture.facts.kind) + ", " + PageCount(capture) + ")";
    if (capture.facts.kind == IssueEntryKind::kArticle ||
        capture.facts.kind == IssueEntryKind::kReview) {
      html += " <a href=\"" + EntryTextFile(stem) + "\">text</a>";
    }
    html += "</li>\n";
  }
  html += "</ol>\n</nav>\n<section>\n<h2>Also in this issue</h2>\n<ul>\n";
  html += "<li><a href=\"" + std::string(kCreditsFile) + "\">The closing credits</a></li>\n";
  if (edition.with_music) {
    html += "<li>The music: <a href=\"" + std::string(kMusicFile) +
            "\">MUSIC.mod</a> as shipped, and <a href=\"" + std::string(kSongFile) +
            "\">one pass of it as heard</a> (WAV)</li>\n";
  }
  html += "<li>The pictures:";
  for (int picture = 0; picture < kIssuePictureCount; ++picture) {
    html += " <a href=\"" + PictureFile(picture) + "\">" +
            std::string(IssuePictureFileName(picture)) + "</a>";
  }
  html += "</li>\n<li><a href=\"" + std::string(kJsonFile) +
          "\">issue.json</a>: the issue described for archives</li>\n</ul>\n</section>\n";
  return html + "</main>\n</body>\n</html>\n";
}

std::string EntryPage(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const std::string stem = Stem(edition, entry);
  std::string html = Head(Title(edition, entry) + " - " + EscapeHtml(IssueName()));
  html += "<header>\n" + EntryNavigation(edition, entry) + "<h1>" + Title(edition, entry) +
          "</h1>\n<p>" + KindName(capture.facts.kind) + ", " + PageCount(capture);
  if (capture.facts.kind == IssueEntryKind::kArticle ||
      capture.facts.kind == IssueEntryKind::kReview) {
    html += "; <a href=\"" + EntryTextFile(stem) + "\">as plain text</a>";
  }
  html += "</p>\n</header>\n<main>\n";
  switch (capture.facts.kind) {
    case IssueEntryKind::kArticle:
    case IssueEntryKind::kReview:
      html += ReaderPages(edition, entry);
      break;
    case IssueEntryKind::kAnsiGallery:
      html += GalleryScreens(edition, entry);
      break;
    case IssueEntryKind::kIntro:
      html += IntroNotice(edition, entry);
      break;
  }
  html += "</main>\n<footer>\n" + EntryNavigation(edition, entry) + "</footer>\n";
  return html + "</body>\n</html>\n";
}

}  // namespace host
