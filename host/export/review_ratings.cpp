/*
 * Turns captured reader pages into plain text. The rows that hold review scores are found, read as
 * ratings against kRatingLabels, and blanked from the page. Article pages instead lose their
 * "Press Down For Page N" prompt. ReaderText joins the pages with form feeds and appends the
 * ratings once at the end.
 */
#include "host/export/review_ratings.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace host {
namespace {

// The row's characters without the blanks before and after them.
std::string TrimmedText(const TextRow& row, int columns) {
  // NUL cells read as blanks, so an unwritten cell trims away like a space.
  std::string text;
  for (int column = 0; column < columns; ++column) {
    const uint8_t c = row[column].character;
    text += static_cast<char>(c == 0 ? ' ' : c);
  }
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The score a row holds alone ("9/10", blanks around it), or "".
std::string ScoreOf(const TextRow& row, int columns) {
  // Every blank is dropped, so "9 / 10" spread over columns reads as "9/10". The rest must be one
  // or more digits followed by exactly "/10": "/10" and "10/100" give "".
  std::string text;
  for (int column = 0; column < columns; ++column) {
    const uint8_t c = row[column].character;
    if (c != ' ' && c != 0) text += static_cast<char>(c);
  }
  const size_t slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || text.substr(slash) != "/10") return "";
  for (size_t i = 0; i < slash; ++i) {
    if (text[i] < '0' || text[i] > '9') return "";
  }
  return text;
}

std::vector<int> ScoreRows(const ScreenCapture& page) {
  const std::vector<TextRow> rows = ScreenRows(page);
  std::vector<int> found;
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    if (!ScoreOf(rows[row], ShownColumns(page.mode)).empty()) found.push_back(row);
  }
  // All or nothing. The rows count only when there are exactly as many score rows as rating
  // labels, and they are paired with the labels top to bottom. Any other count yields no ratings
  // and blanks no rows.
  if (found.size() != std::size(kRatingLabels)) found.clear();
  return found;
}

// The ratings, once, after the last page.
std::string RatingsText(const std::vector<Rating>& ratings) {
  if (ratings.empty()) return "";
  size_t width = 0;
  // Labels are padded to the longest plus two blanks. With "Overall" as the longest (7), "Sound"
  // gets four blanks before its score.
  for (const Rating& rating : ratings) width = std::max(width, rating.label.size());
  std::string text = "\nRatings\n";
  for (const Rating& rating : ratings) {
    text += rating.label + std::string(width + 2 - rating.label.size(), ' ') + rating.score + "\n";
  }
  return text;
}

// The rows without the reader's key prompt, which means nothing in a text.
std::vector<TextRow> RowsWithoutPagePrompt(const ScreenCapture& page) {
  std::vector<TextRow> rows = ScreenRows(page);
  // A row counts as a prompt only when digits follow the phrase. "Press Down For Page 2" is
  // blanked; the phrase alone, or followed by other text, is kept.
  constexpr std::string_view kPrompt = "Press Down For Page ";
  for (TextRow& row : rows) {
    const std::string text = TrimmedText(row, ShownColumns(page.mode));
    const std::string_view number =
        std::string_view(text).substr(std::min(text.size(), kPrompt.size()));
    const bool prompt = text.starts_with(kPrompt) && !number.empty() &&
                        number.find_first_not_of("0123456789") == std::string_view::npos;
    if (prompt) {
      // Blanked cells get attribute 0 as well as a space.
      for (pc::TextCell& cell : row) cell = pc::TextCell{' ', 0};
    }
  }
  return rows;
}

}  // namespace

std::vector<Rating> ReviewRatings(const ScreenCapture& page) {
  const std::vector<TextRow> rows = ScreenRows(page);
  std::vector<Rating> ratings;
  const std::vector<int> score_rows = ScoreRows(page);
  for (size_t index = 0; index < score_rows.size(); ++index) {
    ratings.push_back(
        {kRatingLabels[index], ScoreOf(rows[score_rows[index]], ShownColumns(page.mode))});
  }
  return ratings;
}

std::vector<TextRow> RowsWithoutRatings(const ScreenCapture& page) {
  std::vector<TextRow> rows = ScreenRows(page);
  for (const int row : ScoreRows(page)) {
    for (pc::TextCell& cell : rows[row]) cell = pc::TextCell{' ', 0};
  }
  return rows;
}

std::string ReaderText(const std::vector<ScreenCapture>& pages, bool review) {
  std::vector<Rating> ratings;
  std::string text;
  for (size_t page = 0; page < pages.size(); ++page) {
    const ScreenCapture& screen = pages[page];
    // A form feed separates pages; none precedes the first.
    if (page > 0) text += '\f';
    // Ratings come from the first page that yields any. Later pages still have their score rows
    // blanked if they have some. Review pages keep their key prompt, since only article pages go
    // through RowsWithoutPagePrompt.
    if (review && ratings.empty()) ratings = ReviewRatings(screen);
    text += RowsText(review ? RowsWithoutRatings(screen) : RowsWithoutPagePrompt(screen),
                     ShownColumns(screen.mode));
  }
  return text + RatingsText(ratings);
}

}  // namespace host
