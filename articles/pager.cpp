/*
 * Runs one reader from its recipe. ShowArticle runs the entry steps through RunStep, polls keys
 * until Esc, then runs the exit steps. Up and Down move ArticlePage and call Redraw, which clears,
 * puts back the backdrop and calls DrawPage. FadeSnapshot links the fades: kFadeIn returns to
 * whatever kFadeOut last stored.
 */
#include "articles/pager.h"

#include "articles/reader_state.h"
#include "screen/fade.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/pictures.h"
#include "screen/text.h"

namespace {

void Clear() {
  SetTextColor(0);
  ClearScreen();
}

void ShowBackdrop(const ArticleRecipe& recipe) {
  BackdropPicture = recipe.backdrop;
  ShowPicture(*BackdropPicture);
}

void RunStep(const ArticleRecipe& recipe, ReaderStep step) {
  switch (step) {
    case ReaderStep::kFadeOut:
      // The snapshot stays in FadeSnapshot after entry, so a kFadeIn in the exit steps fades back
      // to the colours held before this reader started.
      ReadPaletteSnapshot(FadeSnapshot);
      FadePalette(FadeSnapshot, true);
      break;
    case ReaderStep::kClear:
      Clear();
      break;
    case ReaderStep::kPalette:
      LoadPalette(MenuPalette);
      break;
    case ReaderStep::kBackdrop:
      ShowBackdrop(recipe);
      break;
    case ReaderStep::kFirstPage:
      ArticlePage = 1;
      DrawPage(recipe, ArticlePage);
      break;
    case ReaderStep::kMenuPicture:
      ShowPicture(MenuPicture);
      break;
    case ReaderStep::kFadeIn:
      FadePalette(FadeSnapshot, false);
      break;
    case ReaderStep::kModeReset:
      SetVideoMode(kVideoModeGraphics);
      break;
  }
}

// Every Up and Down redraws, also when the page stays the same: the screen
// blanks and the page comes again, as it did.
void Redraw(const ArticleRecipe& recipe) {
  Clear();
  if (recipe.backdrop != nullptr) ShowBackdrop(recipe);
  DrawPage(recipe, ArticlePage);
}

}  // namespace

void DrawPage(const ArticleRecipe& recipe, int page) {
  // Pages are 1-based, so page 1 is pages[0].
  for (const TextLine& line : recipe.pages[page - 1].lines) {
    if (line.HasCursor()) SetCursor(line.column, line.row);
    for (const TextPiece& piece : line.pieces) {
      SetTextColor(piece.colour);
      WriteText(piece.text);
    }
    // The line end comes even after a line with no pieces, which is how such a line becomes an
    // empty row.
    WriteLine("");
  }
}

void ShowArticle(const ArticleRecipe& recipe) {
  // Held as int16_t so it compares directly with ArticlePage.
  const auto page_count = static_cast<int16_t>(recipe.pages.size());
  for (const ReaderStep step : recipe.entrySteps) RunStep(recipe, step);
  // Busy-polls without waiting; only Esc ends the loop.
  while (ReaderExit != LeaveCode) {
    if (!KeyPending()) continue;
    const KeyCode key = ReadKeyCode();
    if (key == kKeyEsc) {
      ReaderExit = LeaveCode;
    } else if (key == kKeyUp && page_count >= 2) {
      // On page 1, Up gives 0, which is set back to 1; the page is still redrawn.
      if (--ArticlePage == 0) ArticlePage = 1;
      Redraw(recipe);
    } else if (key == kKeyDown && page_count >= 2) {
      // With 3 pages, Down on page 3 gives 4, which equals page_count + 1, so the page goes back
      // to 3.
      if (++ArticlePage == page_count + 1) ArticlePage = page_count;
      Redraw(recipe);
    }
  }
  for (const ReaderStep step : recipe.exitSteps) RunStep(recipe, step);
  // Reset so that the next reader's key loop runs.
  ReaderExit = 0;
}
