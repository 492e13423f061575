/*
 * Builds the exported edition's HTML pages as strings from an EditionContents: the contents page
 * with its clickable menu picture, one page per menu entry, the credits, the colophon and the
 * shared style sheet. Every page starts with Head, which links the style sheet and a skip link to
 * the <main id="main"> each page opens. Entry pages and the credits form a reading chain. ChainAt
 * maps a position to an entry page, then the credits, then back to the contents, and
 * ChainNavigation writes that chain in both header and footer. An entry's body is chosen by its
 * kind: reader pages for articles and reviews, screens for the ANSI gallery, and a notice for the
 * intro.
 */
#include "host/export/html_pages.h"

#include "host/export/ansi_rendering.h"
#include "host/export/art_svg.h"
#include "host/export/edition_facts.h"
#include "host/export/export_layout.h"
#include "host/export/html_text.h"
#include "host/export/picture_descriptions.h"
#include "host/export/release_files.h"
#include "host/export/review_ratings.h"

namespace host {
namespace {

// The menu picture is shown at most three times as wide and, as a VGA
// monitor stretched mode 13h to 4:3, 3.6 times as high; its links scale
// alike.
constexpr int kMenuWidth = 960;
// 960 is the 320 columns × 3 and 720 is the 200 rows × 3.6, a ratio of 4:3, the same ratio the
// .menu class sets.
constexpr int kMenuHeight = 720;
// The menu picture's buttons, where a reader sees them: button k covers
// columns 175..316 on rows 20k..20k+18. The program's hit boxes differ (they
// reach left over the marker's track and miss some rows); a link is where
// its button is drawn.
constexpr int kMenuButtonLeft = 175;
// Inclusive, so a button is 316 + 1 − 175 = 142 columns wide.
constexpr int kMenuButtonRight = 316;
constexpr int kMenuButtonPitch = 20;
// 19 rows at a pitch of 20 leaves one row between buttons: button 1 covers rows 20..38 and button
// 2 starts at 40.
constexpr int kMenuButtonHeight = 19;

// Returned unescaped; every caller passes it through EscapeHtml before it reaches the markup.
std::string IssueName() {
  const IssueFacts facts = DescribeIssue();
  return std::string(facts.magazine) + " #" + std::string(facts.number);
}

// Escaped and ready for markup; `entry` must index the capture's entries.
std::string Title(const EditionContents& edition, int entry) {
  return EscapeHtml(edition.capture->entries[entry].facts.title);
}

// Unescaped, because it feeds file names through EntryStem and EntryPageFile rather than text.
std::string Stem(const EditionContents& edition, int entry) {
  return EntryStem(entry, edition.capture->entries[entry].facts.name);
}

// `part` of `whole` as a CSS percentage, to hundredths.
std::string Percent(int part, int whole) {
  // Rounds to the nearest hundredth of a percent for a positive `whole`. Example: Percent(175,
  // 320) is (1750000 + 160) / 320 = 5469, giving "54.69%"; Percent(142, 320) is 4438, giving
  // "44.38%".
  const int hundredths = (part * 10000 + whole / 2) / whole;
  std::string digits = std::to_string(hundredths % 100);
  // Pads the fraction to two digits, so Percent(20, 200), which gives 1000 hundredths, prints
  // "10.00%" rather than "10.0%".
  if (digits.size() < 2) digits = "0" + digits;
  return std::to_string(hundredths / 100) + "." + digits + "%";
}

// `title` goes in as given, so callers escape it first. The page is left open for the caller to
// add the header, <main id="main"> and the closing tags.
std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         title + "</title>\n<link rel=\"stylesheet\" href=\"" + kStyleFile +
         "\">\n</head>\n<body>\n<a class=\"skip\" href=\"#main\">Skip to the content</a>\n";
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
  // Reached only for a value outside the four kinds, which yields an empty name.
  return "";
}

std::string PageCount(const EntryCapture& entry) {
  const int count = static_cast<int>(entry.pages.size());
  // An intro reads "a notice" however many pages it captured.
  if (entry.facts.kind == IssueEntryKind::kIntro) return "a notice";
  const char* unit = entry.facts.kind == IssueEntryKind::kAnsiGallery ? "screen" : "page";
  // Two pages of an article give "2 pages"; one gallery screen gives "1 screen".
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// Where the reading chain goes from a page: the entries in the menu's
// order, then the credits, then back to the contents.
struct ChainLink {
  std::string file;
  std::string title;  // HTML
};

ChainLink ChainAt(const EditionContents& edition, int position) {
  // Positions 0..kMenuEntryCount−1 are entries, kMenuEntryCount is the credits, and anything past
  // it or below 0 is the contents. That is how the credits' "next" link leads back to the
  // contents.
  if (position < 0 || position > kMenuEntryCount) return {kIndexFile, "Contents"};
  if (position == kMenuEntryCount) return {kCreditsPageFile, "Credits"};
  return {EntryPageFile(Stem(edition, position)), Title(edition, position)};
}

// Contents, previous and next in the chain; `position` is the entry's
// number from 0, kMenuEntryCount for the credits.
// `label` names the landmark: the header's and the footer's apart.
std::string ChainNavigation(const EditionContents& edition, int position, const char* label) {
  std::string html = "<nav class=\"entries\" aria-label=\"" + std::string(label) + "\"><a href=\"" +
                     std::string(kIndexFile) + "\">Contents</a>";
  // Entry 0 gets no previous link, only Contents and next.
  if (position > 0) {
    const ChainLink previous = ChainAt(edition, position - 1);
    html += " <a href=\"" + previous.file + "\" rel=\"prev\">&larr; " + previous.title + "</a>";
  }
  // There is always a next link: for the credits, position + 1 is past the end and ChainAt gives
  // the contents.
  const ChainLink next = ChainAt(edition, position + 1);
  html += " <a href=\"" + next.file + "\" rel=\"next\">" + next.title + " &rarr;</a>";
  return html + "</nav>\n";
}

// With the web edition beside the archive (tools/build-site.sh): page `page`
// (0-based) of `entry` in the issue itself, opened by its address.
std::string PlayLink(const EditionContents& edition, int entry, int page) {
  // Empty without the web edition, so callers append the result whatever it is.
  if (!edition.with_play) return "";
  // The address is the entry's name and a 1-based page: page 0 of an entry named `a` links to
  // kPlayFile followed by "#a/1".
  const std::string address =
      std::string(edition.capture->entries[entry].facts.name) + "/" + std::to_string(page + 1);
  return " <a class=\"open\" href=\"" + std::string(kPlayFile) + "#" + address +
         "\">Open this page in the issue</a>";
}

std::string PageNavigation(int page, int count, const std::string& play_link) {
  std::string html =
      "<nav class=\"pages\" aria-label=\"Around page " + std::to_string(page + 1) + "\">";
  // Anchors are 1-based like the section ids, so from page index 2 the previous link is #page-2
  // and the next is #page-4.
  html += page > 0 ? "<a href=\"#page-" + std::to_string(page) + "\">&uarr; page " +
                         std::to_string(page) + "</a>"
                   : "<span>first page</span>";
  // The last page, where page + 1 equals count, shows plain text instead of a link.
  html += page + 1 < count ? " <a href=\"#page-" + std::to_string(page + 2) + "\">&darr; page " +
                                 std::to_string(page + 2) + "</a>"
                           : " <span>last page</span>";
  return html + " <a href=\"" + std::string(kIndexFile) + "\">contents</a>" + play_link +
         "</nav>\n";
}

std::string ReaderPages(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const std::string stem = Stem(edition, entry);
  const int count = static_cast<int>(capture.pages.size());
  const bool review = capture.facts.kind == IssueEntryKind::kReview;
  std::vector<Rating> ratings;
  std::string html;
  // Each page becomes a section whose id page-N matches PageNavigation's anchors.
  for (int page = 0; page < count; ++page) {
    const ScreenCapture& screen = capture.pages[page];
    const std::string number = std::to_string(page + 1);
    // A review's scores stand alone on each page, beside labels that only
    // the backdrop carries: the text gives them once, labelled, below.
    if (review && ratings.empty()) ratings = ReviewRatings(screen);
    // On every review page the rating cells are taken out of the text rows, while the screenshot
    // beside them still shows them.
    const std::vector<TextRow> rows = review ? RowsWithoutRatings(screen) : ScreenRows(screen);
    html += "<section class=\"page\" id=\"page-" + number + "\">\n<h2>Page " + number + " of " +
            std::to_string(count) + "</h2>\n<div class=\"pair\">\n" + ScreenHtml(screen, rows) +
            "\n<img class=\"shot\" src=\"" + EntryScreenFile(stem, page) +
            "\" width=\"640\" height=\"480\" alt=\"" +
            EscapeHtml(PageShotDescription(capture.facts.picture, page)) + "\">\n</div>\n" +
            PageNavigation(page, count, PlayLink(edition, entry, page)) + "</section>\n";
  }
  // Articles, and reviews where no page gave ratings, get no ratings section.
  if (!ratings.empty()) {
    html += "<section class=\"ratings\">\n<h2>Ratings</h2>\n<dl>\n";
    for (const Rating& rating : ratings) {
      html +=
          "<dt>" + EscapeHtml(rating.label) + "</dt><dd>" + EscapeHtml(rating.score) + "</dd>\n";
    }
    html += "</dl>\n</section>\n";
  }
  // A negative picture number means the entry has no backdrop to link.
  if (capture.facts.picture >= 0) {
    html += "<p class=\"files\">The backdrop: <a href=\"" + PictureFile(capture.facts.picture) +
            "\">" + std::string(IssuePictureFileName(capture.facts.picture)) + "</a></p>\n";
  }
  return html;
}

// A text screen's 400 lines fill a 4:3 monitor: shown 720 wide, each of
// the tall picture's 16-line rows is 21.6 pixels high.
int TallShownHeight(int rows) { return (rows * 216 + 5) / 10; }

std::string GalleryScreens(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const int count = static_cast<int>(capture.pages.size());
  std::string html;
  for (int screen = 0; screen < count; ++screen) {
    const ScreenCapture& shown = capture.pages[screen];
    const std::string number = std::to_string(screen + 1);
    // The gallery's screen index serves both as the capture's page and as the shipped ANSI screen.
    // The full picture's height comes from rendering that screen's bytes again and counting the
    // tall rows.
    const int tall_rows =
        static_cast<int>(TallRows(RenderAnsi(IssueAnsiScreenBytes(screen)).screen).size());
    const IssueAnsiCredit credit = DescribeIssueAnsiCredit(screen);
    // Example: 25 tall rows give (25 × 216 + 5) / 10 = 540 pixels; 26 give 562, rounded up from
    // 561.6.
    const std::string shown_height = std::to_string(TallShownHeight(tall_rows));
    // The whole picture first, as it scrolled by, at the monitor's 4:3; then
    // the screen the console left, which is all a reader saw when it
    // stopped. The art's words and credit as text, which its lettering is not.
    html += "<section class=\"page\" id=\"page-" + number + "\">\n<h2>Screen " + number + " of " +
            std::to_string(count) + ": " + EscapeHtml(credit.title) + "</h2>\n" +
            "<p class=\"art-credit\">By " + EscapeHtml(credit.artists) + " (" +
            EscapeHtml(credit.group) + "). " + EscapeHtml(AnsiLetteringWords(screen)) + "</p>\n" +
            "<img class=\"tall\" src=\"" + AnsiTallFile(screen) + "\" width=\"720\" height=\"" +
            shown_height + "\" style=\"aspect-ratio: 720 / " + shown_height + "\" alt=\"" +
            EscapeHtml(AnsiPictureDescription(screen)) + "\">\n" +
            "<h3>The final screen</h3>\n<div class=\"pair\">\n<img class=\"shot\" src=\"" +
            AnsiScreenFile(screen) + "\" width=\"720\" height=\"540\" alt=\"" +
            EscapeHtml(AnsiLastScreenDescription(screen)) + "\">\n" +
            ArtSvg(shown, ScreenRows(shown),
                   "Screen " + number +
                       "'s last screen drawn in its own characters and colours; "
                       "its text is in " +
                       AnsiTextFile(screen)) +
            "\n</div>\n<p class=\"files\"><a href=\"" + AnsiBytesFile(screen) +
            "\">the ANSI file as shipped</a>, <a href=\"" + AnsiSauceFile(screen) +
            "\">the same with a SAUCE record</a>, <a href=\"" + AnsiTextFile(screen) +
            "\">its text</a></p>\n" +
            PageNavigation(screen, count, PlayLink(edition, entry, screen)) + "</section>\n";
  }
  return html;
}

std::string IntroNotice(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const std::string stem = Stem(edition, entry);
  // The intro itself has no captured pages to show; only the notice before it does.
  std::string html =
      "<p>This entry starts the intro, a program of its own that runs after a notice. The intro "
      "is not a page: it plays in the issue itself";
  // Without the web edition the sentence ends without a link.
  if (edition.with_play) html += std::string(" (<a href=\"") + kPlayFile + "\">play the issue</a>)";
  html += ".</p>\n";
  // Only the first captured page is shown; with no pages the notice is the paragraph alone.
  if (!capture.pages.empty()) {
    const ScreenCapture& screen = capture.pages.front();
    html += "<div class=\"pair\">\n" + ScreenHtml(screen, ScreenRows(screen)) +
            "\n<img class=\"shot\" src=\"" + EntryScreenFile(stem, 0) +
            "\" width=\"640\" height=\"480\" alt=\"The notice the issue shows before the "
            "intro starts, its text beside in its colours\">\n</div>\n";
  }
  return html;
}

}  // namespace

// The divisors give room for the columns: 40 columns at about 0.6 em need 24 em, so 25 leaves a
// margin, and 50 and 28 do the same for 80 and 45. With 500 pixels to spare, a 40-column screen
// gets min(15, 20) = 15 pixels; with 300, it gets 12, and 40 × 0.6 × 12 = 288 fits.
std::string StyleSheet() {
  // The text screens' font shrinks with the window so that a screen's 40 or
  // 80 columns always fit (a monospaced character is about 0.6 em wide);
  // pictures scale down with it.
  return "/* The exported edition of the issue: text screens on black. */\n"
         "body { background: #000; color: #aaa; margin: 0 auto; padding: 0.5em 1.5em;\n"
         "  max-width: 1400px;\n"
         "  font-family: \"DejaVu Sans Mono\", \"Consolas\", \"Menlo\", monospace; }\n"
         "@media (max-width: 600px) { body { padding: 0.5em; } }\n"
         "a { color: #5ff; }\n"
         "h1, h2, h3 { color: #fff; font-weight: normal; }\n"
         "img { image-rendering: pixelated; image-rendering: crisp-edges;\n"
         "  max-width: 100%; height: auto; }\n"
         ".menu { position: relative; max-width: 960px; aspect-ratio: 4 / 3; }\n"
         ".menu img { display: block; width: 100%; height: 100%; }\n"
         ".menu a { position: absolute; }\n"
         ".skip { position: absolute; left: -100vw; }\n"
         ".skip:focus { position: static; }\n"
         ".menu a span { position: absolute; width: 1px; height: 1px; overflow: hidden;\n"
         "  clip-path: inset(50%); white-space: nowrap; }\n"
         ".menu a:hover, .menu a:focus { outline: 2px solid #5ff; }\n"
         ".pair { display: flex; flex-wrap: wrap; gap: 2em; align-items: flex-start; }\n"
         "pre.screen { background: #000; color: #aaa; margin: 0; padding: 0.5em;\n"
         "  line-height: 1.2; border: 1px solid #333; overflow-x: auto; max-width: 100%;\n"
         "  box-sizing: border-box;\n"
         "  font-family: \"DejaVu Sans Mono\", \"Consolas\", \"Menlo\", monospace; }\n"
         "pre.columns-40 { font-size: min(15px, calc((100vw - 5em) / 25)); }\n"
         "pre.columns-80 { font-size: min(15px, calc((100vw - 5em) / 50)); }\n"
         "pre.columns-45 { font-size: min(15px, calc((100vw - 5em) / 28)); }\n"
         "img.shot { border: 1px solid #333; flex: 1 1 320px; min-width: 0; max-width: 640px;\n"
         "  aspect-ratio: 4 / 3; }\n"
         "svg.art { flex: 1 1 320px; min-width: 0; max-width: 768px; height: auto;\n"
         "  border: 1px solid #333; white-space: pre;\n"
         "  font-family: \"DejaVu Sans Mono\", \"Consolas\", \"Menlo\", monospace; }\n"
         "img.tall { display: block; width: 720px; margin-bottom: 1em; }\n"
         "section.page { margin-bottom: 2.5em; }\n"
         "nav a, nav span { margin-right: 1.5em; }\n"
         "nav span { color: #888; }\n"
         ".files { color: #888; }\n"
         "dl { display: grid; grid-template-columns: max-content max-content; gap: 0.2em 1.5em; }\n"
         "dt { color: #ff5; } dd { margin: 0; color: #fff; }\n"
         "audio { width: 100%; max-width: 480px; }\n";
}

// Puts together, in order: the header, an optional film, the play link, the menu picture with its
// links, the music, the release files, the numbered contents and the other files.
std::string IndexPage(const EditionContents& edition) {
  const IssueFacts facts = DescribeIssue();
  std::string html = Head(EscapeHtml(IssueName()) + ", " + EscapeHtml(facts.date));
  html += "<header>\n<h1>" + EscapeHtml(IssueName()) + "</h1>\n<p>" + EscapeHtml(facts.date) +
          "</p>\n</header>\n<main id=\"main\">\n";
  // The film's file name is written into the attributes as given, without escaping.
  if (!edition.film_file.empty()) {
    html += "<video class=\"film\" src=\"" + edition.film_file +
            "\" controls preload=\"metadata\" width=\"960\" height=\"720\" "
            "style=\"max-width: 100%; height: auto\">A walk through " +
            EscapeHtml(IssueName()) + " (<a href=\"" + edition.film_file +
            "\">WebM film</a>)</video>\n";
  }
  if (edition.with_play) {
    html += "<p class=\"play\"><a href=\"" + std::string(kPlayFile) +
            "\">Play the issue</a> in the browser, as it ran on DOS</p>\n";
  }
  // The menu as the issue shows it: a link over each of its hit boxes, placed
  // in hundredths of the picture so that they scale with it. Two boxes
  // overlap on rows 120 and 121; there the upper entry lies on top.
  html += "<div class=\"menu\">\n<img src=\"" + PictureFile(0) + "\" width=\"" +
          std::to_string(kMenuWidth) + "\" height=\"" + std::to_string(kMenuHeight) + "\" alt=\"" +
          EscapeHtml(PictureDescription(0)) + "\">\n";
  // One link per menu entry, each placed in percentages of 320 × 200 so it scales with the
  // picture. Entry 2's top is Percent(40, 200) = "20.00%" and each height is Percent(19, 200) =
  // "9.50%".
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const int top = kMenuButtonPitch * entry;
    html += "<a href=\"" + EntryPageFile(Stem(edition, entry)) +
            "\" style=\"left:" + Percent(kMenuButtonLeft, pc::kScreenWidth) +
            ";width:" + Percent(kMenuButtonRight + 1 - kMenuButtonLeft, pc::kScreenWidth) +
            ";top:" + Percent(top, pc::kScreenHeight) +
            ";height:" + Percent(kMenuButtonHeight, pc::kScreenHeight) + "\"><span>" +
            Title(edition, entry) + "</span></a>\n";
  }
  html += "</div>\n";
  if (edition.with_music) {
    html +=
        "<section class=\"music\">\n<h2>The music</h2>\n<audio controls preload=\"none\">"
        "<source src=\"" +
        std::string(kSongOpusFile) + "\" type=\"audio/ogg; codecs=opus\"><source src=\"" +
        std::string(kSongFile) +
        "\" type=\"audio/wav\"></audio>\n<p class=\"files\">One pass of the song as the issue "
        "plays it: <a href=\"" +
        std::string(kSongOpusFile) + "\">Ogg Opus</a>, <a href=\"" + std::string(kSongFile) +
        "\">WAV</a>; the module as shipped: <a href=\"" + std::string(kMusicFile) +
        "\">MUSIC.mod</a></p>\n</section>\n";
  }
  html += ReleaseFilesSection();
  html +=
      "<nav class=\"contents\" aria-labelledby=\"contents\">\n<h2 "
      "id=\"contents\">Contents</h2>\n<ol>\n";
  // Lists the entries in menu order, each with its kind and its page count.
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const EntryCapture& capture = edition.capture->entries[entry];
    const std::string stem = Stem(edition, entry);
    html += "<li><a href=\"" + EntryPageFile(stem) + "\">" + Title(edition, entry) + "</a> (" +
            KindName(capture.facts.kind) + ", " + PageCount(capture) + ")";
    // Only articles and reviews have a plain-text file to link.
    if (capture.facts.kind == IssueEntryKind::kArticle ||
        capture.facts.kind == IssueEntryKind::kReview) {
      html += " <a href=\"" + EntryTextFile(stem) + "\">text</a>";
    }
    html += "</li>\n";
  }
  html += "</ol>\n</nav>\n<section>\n<h2>Also in this issue</h2>\n<ul>\n";
  html += "<li><a href=\"" + std::string(kCreditsPageFile) +
          "\">The closing credits</a> (<a href=\"" + std::string(kCreditsFile) +
          "\">as text</a>)</li>\n";
  html += "<li>The pictures:";
  // Links every issue picture, the menu included, by its exported file.
  for (int picture = 0; picture < kIssuePictureCount; ++picture) {
    html += " <a href=\"" + PictureFile(picture) + "\">" +
            std::string(IssuePictureFileName(picture)) + "</a>";
  }
  html += "</li>\n<li><a href=\"" + std::string(kColophonFile) +
          "\">Colophon</a>: what this edition is and how it was made</li>\n<li><a href=\"" +
          std::string(kJsonFile) +
          "\">issue.json</a>: the issue described for archives</li>\n</ul>\n</section>\n";
  return html + "</main>\n</body>\n</html>\n";
}

// The credits sit at position kMenuEntryCount, so their previous link is the last entry and their
// next is the contents.
std::string CreditsPage(const EditionContents& edition) {
  std::string html = Head("Credits - " + EscapeHtml(IssueName()));
  html += "<header>\n" + ChainNavigation(edition, kMenuEntryCount, "Entries") +
          "<h1>Credits</h1>\n<p>The screen the issue ends on; <a href=\"" +
          std::string(kCreditsFile) + "\">as plain text</a></p>\n</header>\n<main id=\"main\">\n" +
          ScreenHtml(edition.capture->credits, ScreenRows(edition.capture->credits)) + "\n";
  // A note explains why a line from the DOS screen is missing when the edition has no music.
  if (!edition.with_music) {
    html +=
        "<p class=\"files\">Made without music: the line that shows only while the music "
        "plays is not there.</p>\n";
  }
  html += "</main>\n<footer>\n" + ChainNavigation(edition, kMenuEntryCount, "Entries, again") +
          "</footer>\n";
  return html + "</body>\n</html>\n";
}

// Outside the reading chain, so its only navigation is a link to the contents.
std::string ColophonPage(const EditionContents& edition) {
  const IssueFacts facts = DescribeIssue();
  std::string html = Head("Colophon - " + EscapeHtml(IssueName()));
  html += "<header>\n<nav class=\"entries\" aria-label=\"Entries\"><a href=\"" +
          std::string(kIndexFile) +
          "\">Contents</a></nav>\n<h1>Colophon</h1>\n</header>\n<main id=\"main\">\n";
  html += "<h2>What this is</h2>\n<p>An archive edition of " + EscapeHtml(IssueName()) + " (" +
          EscapeHtml(facts.date) +
          "), a disk magazine for DOS PCs: every page as the reader showed it, its text, its "
          "pictures, its ANSI screens and its music, readable in any browser without running "
          "anything.</p>\n";
  html += "<h2>How it was made</h2>\n<p>By the magazine's own program, " + EscapeHtml(kGenerator) +
          " " + EscapeHtml(GeneratorVersion()) +
          ": it ran the issue on an emulated VGA PC, opened every entry of the menu, turned every "
          "page, and kept each screen as the reader waited for the next key, its text cells with "
          "their colours and the monitor's picture. The music is one pass of the song as the "
          "issue's player plays it, mixed to mono at 22050 Hz";
  // The Opus clause appears only when the edition carries music.
  html += edition.with_music ? ", and compressed with Opus for listening.</p>\n" : ".</p>\n";
  html += "<p><a href=\"" + std::string(kJsonFile) +
          "\">issue.json</a> lists every file of the edition with its size and SHA-256 "
          "checksum.</p>\n";
  html +=
      "<h2>What differs from the DOS screens</h2>\n<ul>\n"
      "<li>The text beside each screen keeps the magazine's colours, but a colour that reads "
      "below a contrast of 4.5:1 on its background is lifted to the nearest colour that "
      "reaches it. The screen pictures (PNG) keep the exact colours, and so do the ANSI "
      "screens' text copies, which are pictures drawn in text.</li>\n"
      "<li>A review's scores stand on the DOS screen beside labels that only its backdrop "
      "picture carries; the text gives each score with its label, once per review.</li>\n"
      "<li>The gallery shows each ANSI screen whole, as it scrolled by, and then the last "
      "screen the console left. The ANSI files are as shipped; their copies with a SAUCE "
      "record carry the title, author, group, date and font after the end-of-file mark, "
      "where DOS does not show them.</li>\n"
      "<li>The menu's hit boxes are links over the picture; the intro, a program of its own, "
      "is not a page.</li>\n</ul>\n";
  html += "<h2>Licences</h2>\n<p>" + EscapeHtml(kLicence) + "</p>\n<ul>\n<li><a href=\"" +
          std::string(kContentLicenceFile) +
          "\">Creative Commons Attribution 4.0 International</a> (CC-BY-4.0): the issue's "
          "content</li>\n<li><a href=\"" +
          std::string(kCodeLicenceFile) + "\">MIT License</a> (MIT): the program</li>\n</ul>\n";
  html += "</main>\n</body>\n</html>\n";
  return html;
}

// The header and footer both carry the chain navigation, under different landmark labels, so the
// two nav regions can be told apart.
std::string EntryPage(const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const std::string stem = Stem(edition, entry);
  std::string html = Head(Title(edition, entry) + " - " + EscapeHtml(IssueName()));
  html += "<header>\n" + ChainNavigation(edition, entry, "Entries") + "<h1>" +
          Title(edition, entry) + "</h1>\n<p>" + KindName(capture.facts.kind) + ", " +
          PageCount(capture);
  // Only articles and reviews get the plain-text link, as in the contents list.
  if (capture.facts.kind == IssueEntryKind::kArticle ||
      capture.facts.kind == IssueEntryKind::kReview) {
    html += "; <a href=\"" + EntryTextFile(stem) + "\">as plain text</a>";
  }
  html += "</p>\n</header>\n<main id=\"main\">\n";
  // The four cases cover every kind KindName names; any other value adds nothing between the
  // header and the footer.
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
  html += "</main>\n<footer>\n" + ChainNavigation(edition, entry, "Entries, again") + "</footer>\n";
  return html + "</body>\n</html>\n";
}

}  // namespace host
