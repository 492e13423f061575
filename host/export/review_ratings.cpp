#include "host/export/review_ratings.h"

#include <iterator>

namespace host {
namespace {

// The score a row holds alone ("9/10", blanks around it), or "".
std::string ScoreOf(const TextRow& row, int columns) {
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
  if (found.size() != std::size(kRatingLabels)) found.clear();
  return found;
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

}  // namespace host
