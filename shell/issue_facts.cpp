// What the issue tells the export about itself: all of it read from the
// tables the program runs on, so that the export cannot drift from them.
#include "articles/pager.h"
#include "articles/reader_state.h"
#include "gallery/ansi_gallery.h"
#include "gallery/ansi_screen.h"
#include "screen/pictures.h"
#include "shell/issue.h"
#include "shell/issue_names.h"
#include "shell/menu.h"

namespace {

struct EntryContent {
  IssueEntryKind kind;
  const ArticleRecipe* recipe;  // the readers' only
};

// In the order of IssueMenuEntries.
constexpr EntryContent kEntryContents[kMenuEntryCount] = {
    {IssueEntryKind::kArticle, &WelcomeRecipe},
    {IssueEntryKind::kReview, &FirstReviewRecipe},
    {IssueEntryKind::kReview, &SecondReviewRecipe},
    {IssueEntryKind::kArticle, &ModemColumnRecipe},
    {IssueEntryKind::kArticle, &ArtNewsRecipe},
    {IssueEntryKind::kArticle, &ProgrammingNoticeRecipe},
    {IssueEntryKind::kAnsiGallery, nullptr},
    {IssueEntryKind::kArticle, &RumourColumnRecipe},
    {IssueEntryKind::kIntro, nullptr},
    {IssueEntryKind::kArticle, &GreetingsRecipe},
};

// The pictures in the order of ShowIssuePicture.
int PictureIndex(const Picture* picture) {
  const Picture* const pictures[kIssuePictureCount] = {&MenuPicture, &ReviewBackdrop,
                                                       &SecondReviewBackdrop, &ArticleBackdrop};
  for (int index = 0; index < kIssuePictureCount; ++index) {
    if (pictures[index] == picture) return index;
  }
  return -1;
}

}  // namespace

IssueFacts DescribeIssue() {
  return {MagazineName, IssueNumber, IssueDate, PublishingGroup, ArtGroup};
}

std::span<const IssueCredit> DescribeIssueCredits() { return IssueCredits; }

IssueEntryFacts DescribeIssueEntry(int index) {
  const EntryContent& content = kEntryContents[index];
  IssueEntryFacts facts{};
  facts.title = MenuLabels[index];
  facts.writer = MenuWriters[index];
  facts.name = MenuEntryNames[index];
  facts.kind = content.kind;
  if (content.recipe != nullptr) {
    facts.page_count = static_cast<int>(content.recipe->pages.size());
    facts.picture = PictureIndex(content.recipe->backdrop);
  } else {
    facts.page_count = content.kind == IssueEntryKind::kAnsiGallery ? kIssueAnsiScreenCount : 0;
    facts.picture = -1;
  }
  const MenuHitBox box = MenuEntryHitBox(index);
  facts.x_first = (box.x_min + 1) / 2;  // the driver counts two units a pixel column
  facts.y_first = box.y_first;
  facts.y_last = box.y_last;
  return facts;
}

IssueAnsiCredit DescribeIssueAnsiCredit(int index) { return AnsiCredits[index]; }

std::string IssueAnsiScreenBytes(int index) {
  const AnsiScreen screens[kIssueAnsiScreenCount] = {AnsiScreen1, AnsiScreen2, AnsiScreen3};
  std::string bytes;
  for (const std::string_view line : screens[index]) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

IssuePlace DescribeIssuePlace() {
  IssuePlace place;
  // The menu sets its row when it first shows; the start zeroes it.
  place.menu_shown = MenuRow != 0;
  if (!place.menu_shown) return place;
  place.marker = (MenuRow - 2) / 20;
  if (OpenEntry == 0) return place;
  place.entry = OpenEntry - 1;
  switch (kEntryContents[place.entry].kind) {
    case IssueEntryKind::kArticle:
    case IssueEntryKind::kReview:
      place.page = ArticlePage;
      break;
    case IssueEntryKind::kAnsiGallery:
      place.page = GalleryScreen;
      break;
    case IssueEntryKind::kIntro:
      place.page = 0;
      break;
  }
  return place;
}
