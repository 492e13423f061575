// The eight readers: each is the pager with its recipe. The orders of the
// steps differ from reader to reader, and each difference shows on the
// screen; they are kept as readers saw them.
#include "articles/pager.h"
#include "articles/readers.h"
#include "screen/pictures.h"

namespace {

using enum ReaderStep;

// Fade out first, then the first page on a cleared screen; back with the
// menu picture while the reading colours still hold, then the fade-in turns
// entries 0..63 black and brings the menu up.
constexpr ReaderStep kFadeClearPaletteEntry[] = {kFadeOut, kClear, kPalette, kFirstPage};
constexpr ReaderStep kMenuThenFadeIn[] = {kMenuPicture, kFadeIn};

// The reviews clear first, so the menu vanishes at once and the fade runs over
// a black screen: half a second of black before the sheet.
constexpr ReaderStep kReviewEntry[] = {kClear, kFadeOut, kPalette, kBackdrop, kFirstPage};

constexpr ReaderStep kModemEntry[] = {kFadeOut, kClear, kBackdrop, kPalette, kFirstPage};

// The art news leaves without a fade: the palette it loaded is the menu's, so
// the menu comes back at once in full colour.
constexpr ReaderStep kArtNewsEntry[] = {kFadeOut, kClear, kPalette, kBackdrop, kFirstPage};
constexpr ReaderStep kMenuOnly[] = {kMenuPicture};

// The programming notice neither fades nor loads a palette: its page shows
// at once in the menu's colours.
constexpr ReaderStep kNoticeEntry[] = {kClear, kFirstPage};

// The rumours load the palette before they clear: the faded menu flashes
// back at full colour for an instant.
constexpr ReaderStep kRumourEntry[] = {kFadeOut, kPalette, kClear, kBackdrop, kFirstPage};

// The greetings leave through a mode reset: the page vanishes, the fade-in
// runs over a black screen, and then the menu appears at once.
constexpr ReaderStep kGreetingsExit[] = {kModeReset, kFadeIn, kPalette, kMenuPicture};

}  // namespace

const ArticleRecipe WelcomeRecipe{nullptr, kFadeClearPaletteEntry, kMenuThenFadeIn, WelcomeText};
const ArticleRecipe FirstReviewRecipe{&ReviewBackdrop, kReviewEntry, kMenuThenFadeIn,
                                      FirstReviewText};
const ArticleRecipe SecondReviewRecipe{&SecondReviewBackdrop, kReviewEntry, kMenuThenFadeIn,
                                       SecondReviewText};
const ArticleRecipe ModemColumnRecipe{&ArticleBackdrop, kModemEntry, kMenuThenFadeIn,
                                      ModemColumnText};
const ArticleRecipe ArtNewsRecipe{&ArticleBackdrop, kArtNewsEntry, kMenuOnly, ArtNewsText};
const ArticleRecipe ProgrammingNoticeRecipe{nullptr, kNoticeEntry, kMenuOnly,
                                            ProgrammingNoticeText};
const ArticleRecipe RumourColumnRecipe{&ArticleBackdrop, kRumourEntry, kMenuThenFadeIn,
                                       RumourColumnText};
const ArticleRecipe GreetingsRecipe{nullptr, kFadeClearPaletteEntry, kGreetingsExit, GreetingsText};

void ShowWelcome() { ShowArticle(WelcomeRecipe); }
void ShowFirstReview() { ShowArticle(FirstReviewRecipe); }
void ShowSecondReview() { ShowArticle(SecondReviewRecipe); }
void ShowModemColumn() { ShowArticle(ModemColumnRecipe); }
void ShowArtNews() { ShowArticle(ArtNewsRecipe); }
void ShowProgrammingNotice() { ShowArticle(ProgrammingNoticeRecipe); }
void ShowRumourColumn() { ShowArticle(RumourColumnRecipe); }
void ShowGreetings() { ShowArticle(GreetingsRecipe); }
