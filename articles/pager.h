// The one pager behind all eight readers: a constant recipe per entry.
#pragma once

#include <span>

#include "articles/article_text.h"
#include "pc/platform.h"

// The steps a reader runs on entry and on exit, each in its own order.
enum class ReaderStep {
  kFadeOut,      // snapshot of entries 0..63, then fade them to black
  kClear,        // colour 0 and clear: every pixel index 0
  kPalette,      // the whole MenuPalette at once
  kBackdrop,     // BackdropPicture := the recipe's backdrop, and show it
  kFirstPage,    // ArticlePage := 1 and draw it
  kMenuPicture,  // MenuPicture into video memory
  kFadeIn,       // entries 0..63 from black back to the snapshot
  kModeReset,    // mode 13h again: black screen, standard colours
};

struct ArticleRecipe {
  const Picture* backdrop;  // nullptr: the pages stand on black
  std::span<const ReaderStep> entrySteps;
  std::span<const ReaderStep> exitSteps;
  std::span<const PageScript> pages;  // 1 to 5
};

// Entry steps, the key loop (Up, Down, Esc) and the exit steps.
void ShowArticle(const ArticleRecipe& recipe);

// Writes page `page` (1-based) from the top-left corner of the window.
void DrawPage(const ArticleRecipe& recipe, int page);

// The recipes of the eight readers.
extern const ArticleRecipe WelcomeRecipe;
extern const ArticleRecipe FirstReviewRecipe;
extern const ArticleRecipe SecondReviewRecipe;
extern const ArticleRecipe ModemColumnRecipe;
extern const ArticleRecipe ArtNewsRecipe;
extern const ArticleRecipe ProgrammingNoticeRecipe;
extern const ArticleRecipe RumourColumnRecipe;
extern const ArticleRecipe GreetingsRecipe;
