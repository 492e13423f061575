// The plain text of a reader's pages: the words of the page, not the parts
// that only the screen needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/export/review_ratings.h"
#include "pc/video_modes.h"

namespace {

// A page of the graphics mode's 40 columns with `lines` written at their
// (column, row), 1-based as the reader places its text.
struct Line {
  int column;
  int row;
  std::string text;
};

host::ScreenCapture Page(const std::vector<Line>& lines) {
  host::ScreenCapture page;
  page.mode = kVideoModeGraphics;
  for (pc::TextCell& cell : page.cells) cell = pc::TextCell{' ', 0};
  for (const Line& line : lines) {
    for (size_t i = 0; i < line.text.size(); ++i) {
      page.cells[(line.row - 1) * pc::kTextColumns + line.column - 1 + i] =
          pc::TextCell{static_cast<uint8_t>(line.text[i]), 14};
    }
  }
  return page;
}

// The ratings block every review page ends in, as the reader draws it.
std::vector<Line> WithRatings(std::vector<Line> lines, const char* scores[5]) {
  const int columns[] = {12, 12, 13, 13, 13};
  for (int i = 0; i < 5; ++i) lines.push_back({columns[i], 20 + i, scores[i]});
  return lines;
}

TEST(ReaderText, AReviewGivesEachRatingOnceLabelledAfterItsLastPage) {
  const char* scores[5] = {"6/10", "7/10", "5/10", "6/10", "6/10"};
  const std::vector<host::ScreenCapture> pages = {
      Page(WithRatings({{1, 1, "Game: Brickfall"}, {1, 3, "it is."}}, scores)),
      Page(WithRatings({{1, 1, "-- Juniper/HD"}}, scores)),
  };
  EXPECT_EQ(host::ReaderText(pages, true),
            "Game: Brickfall\n\nit is.\n\f-- Juniper/HD\n"
            "\nRatings\nGraphics     6/10\nSound        7/10\nPlayability  5/10\n"
            "Design       6/10\nOverall      6/10\n");
}

TEST(ReaderText, TheKeyPromptStaysOnTheScreenAndOtherTextStays) {
  struct Case {
    std::string row;
    bool kept;
  };
  const Case cases[] = {
      {"       Press Down For Page 2", false}, {"Press Down For Page 12", false},
      {"Press Down For Page", true},           {"Press Down For Page 2!", true},
      {"Press down for page 2", true},         {"6/10", true},  // an article's score is its words
  };
  for (const Case& c : cases) {
    const std::vector<host::ScreenCapture> pages = {Page({{1, 1, "Welcome"}, {1, 24, c.row}})};
    const std::string expected =
        c.kept ? "Welcome\n" + std::string(23 - 1, '\n') + c.row + "\n" : "Welcome\n";
    EXPECT_EQ(host::ReaderText(pages, false), expected) << c.row;
  }
}

}  // namespace
