// Every page of every reader, as compiled into the program, against the
// shapes the layout needs: lines, colours, lengths, the ratings.
#include <gtest/gtest.h>

#include <sstream>

#include "articles/article_text.h"

namespace {

struct PageShape {
  const char* file;
  const std::span<const PageScript>* text;
  int page;
  const char* colours;  // line by line; e = empty; 1+9+11+14 = pieces
  const char* lengths;  // line by line; 2+2+1+1 = lengths of the pieces
};

// The text lines of each page; a review's ratings block follows them.
const PageShape kShapes[] = {
    {"welcome.txt", &WelcomeText, 1, "14 e e 25 26 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25 25 25 e 14",
     "32 0 0 35 34 36 34 38 36 38 36 36 36 36 39 36 37 40 34 34 32 36 0 28"},
    {"welcome.txt", &WelcomeText, 2, "24 25 26 27 28 e 1+9+11+14",
     "37 29 38 38 22 0 2+2+1+1"},
    {"modem_column.txt", &ModemColumnText, 1, "25 26 27 28 29 30 31 31 30 29 28 27 26 25 26 27 28 29",
     "40 38 36 37 34 31 33 35 35 38 36 37 36 37 36 36 35 36"},
    {"modem_column.txt", &ModemColumnText, 2, "25 26 27 28 29 30 31 30 29 28 27 26 25 26 27 28 29 30 31",
     "39 37 36 34 35 40 37 33 41 36 36 38 34 37 37 38 34 34 35"},
    {"modem_column.txt", &ModemColumnText, 3, "25 26 27 28 29 30 31 30 29 28 27 26 25 26 27 28 29",
     "35 33 36 32 36 25 34 34 37 40 37 34 37 39 25 34 35"},
    {"modem_column.txt", &ModemColumnText, 4, "25 28 29 31 31 31 30 28 27 26 25 25 25 25 25 25",
     "35 37 23 33 34 37 26 22 26 38 36 21 19 38 35 26"},
    {"art_news.txt", &ArtNewsText, 1, "25 26 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25 25",
     "32 8 39 36 37 38 38 35 39 34 39 34 34 38 40 40 40 36"},
    {"art_news.txt", &ArtNewsText, 2, "25 26 27 28 29 30 31 31 31 30 29 28 27 26 25 25 25 25 25",
     "34 38 39 39 37 36 37 34 39 37 33 39 39 35 37 38 37 38 36"},
    {"art_news.txt", &ArtNewsText, 3, "25 26 27 28 29 30 31 31 30 29 28 27 26 25 25 25 25 25 25",
     "37 37 34 33 39 38 38 36 35 35 38 33 35 39 35 6 34 35 32"},
    {"art_news.txt", &ArtNewsText, 4, "25 25 25 25 25 25 25 25 25",
     "34 28 32 22 27 27 27 27 27"},
    {"programming_notice.txt", &ProgrammingNoticeText, 1, "25 26 27 28 29 30 31 30 29 28 27 26 25",
     "36 36 36 36 37 36 37 36 36 36 36 36 36"},
    {"rumour_column.txt", &RumourColumnText, 1, "25 e 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25",
     "19 0 35 35 37 32 33 36 32 36 34 33 31 34 34 31 33"},
    {"rumour_column.txt", &RumourColumnText, 2, "25 26 27 28 29 30 31 30 29 28 27 26 25 25 25",
     "21 29 31 32 32 33 34 34 30 27 28 33 32 32 32"},
    {"rumour_column.txt", &RumourColumnText, 3, "25 26 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25 25 25",
     "30 29 28 30 29 26 24 28 30 30 28 33 32 30 30 33 34 28 32"},
    {"rumour_column.txt", &RumourColumnText, 4, "25 26 27 28 29 e e 30 e e 27 26 25 25 25 25 25 e",
     "36 27 31 34 33 0 0 22 0 0 30 28 26 29 31 32 28 0"},
    {"rumour_column.txt", &RumourColumnText, 5, "25 26 27 28 29 30 31 30 29 28 27 26 25",
     "34 2 35 32 31 35 34 31 32 33 32 33 36"},
    {"greetings.txt", &GreetingsText, 1, "15 15 25 26 27 28 29 30 31 e 29 29 28 28",
     "22 34 12 36 24 35 36 39 16 0 35 20 17 29"},
    {"first_review.txt", &FirstReviewText, 1, "25 26 27 e 29 30 31 30 29 28 27 26 25 26 27 28 29 30",
     "40 32 40 0 39 36 39 39 39 38 39 39 40 36 38 39 37 37"},
    {"first_review.txt", &FirstReviewText, 2, "25 26 27 28 29 30 31 30 29 28",
     "37 38 37 40 39 40 38 36 40 40"},
    {"second_review.txt", &SecondReviewText, 1, "25 26 27 e 29 30 31 30 29 28 27 26 25 26 27 28 29 30",
     "19 32 12 0 25 21 26 25 22 26 28 25 27 24 27 26 24 28"},
    {"second_review.txt", &SecondReviewText, 2, "15 25 26 27 28 29 30 31 30 29 28 27 26 25 26 27 28 29",
     "23 23 22 28 22 28 21 24 25 24 24 23 25 27 22 23 27 22"},
    {"second_review.txt", &SecondReviewText, 3, "30 25 26 27 28 29 30 e",
     "25 27 24 26 25 24 13 0"},
};

std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string ColoursOf(const TextLine& line) {
  if (line.pieces.empty()) return "e";
  std::string text;
  for (const TextPiece& piece : line.pieces) {
    text += (text.empty() ? "" : "+") + std::to_string(piece.colour);
  }
  return text;
}

std::string LengthsOf(const TextLine& line) {
  if (line.pieces.empty()) return "0";
  std::string text;
  for (const TextPiece& piece : line.pieces) {
    text += (text.empty() ? "" : "+") + std::to_string(piece.text.size());
  }
  return text;
}

bool IsReview(const PageShape& shape) {
  return shape.text == &FirstReviewText || shape.text == &SecondReviewText;
}

TEST(ReaderShapes, EveryPageHasItsLinesColoursAndLengths) {
  int pages = 0;
  for (const PageShape& shape : kShapes) {
    ++pages;
    const auto& script = (*shape.text)[shape.page - 1];
    const auto colours = Words(shape.colours);
    const auto lengths = Words(shape.lengths);
    const size_t ratings = IsReview(shape) ? 5 : 0;
    ASSERT_EQ(script.lines.size(), colours.size() + ratings) << shape.file << " page " << shape.page;
    for (size_t i = 0; i < colours.size(); ++i) {
      const TextLine& line = script.lines[i];
      EXPECT_FALSE(line.HasCursor());
      EXPECT_EQ(ColoursOf(line), colours[i]) << shape.file << " page " << shape.page << " line " << i + 1;
      EXPECT_EQ(LengthsOf(line), lengths[i]) << shape.file << " page " << shape.page << " line " << i + 1;
    }
  }
  EXPECT_EQ(pages, 22);
  const struct {
    const std::span<const PageScript>* text;
    size_t pages;
  } counts[] = {{&WelcomeText, 2},      {&FirstReviewText, 2},  {&SecondReviewText, 3},
                {&ModemColumnText, 4},  {&ArtNewsText, 4},      {&ProgrammingNoticeText, 1},
                {&RumourColumnText, 5}, {&GreetingsText, 1}};
  for (const auto& c : counts) EXPECT_EQ(c.text->size(), c.pages);
}

TEST(ReaderShapes, ReviewsEndEveryPageWithTheirRatings) {
  const uint8_t positions[5][2] = {{12, 20}, {12, 21}, {13, 22}, {13, 23}, {13, 24}};
  const struct {
    const std::span<const PageScript>* text;
    std::vector<const char*> ratings;
    std::vector<int> colours;
  } reviews[] = {
      {&FirstReviewText, {"9/10", "8/10", "9/10", "9/10", "8/10"}, {14, 14}},
      {&SecondReviewText, {"6/10", "7/10", "5/10", "6/10", "6/10"}, {30, 29, 31}},
  };
  for (const auto& review : reviews) {
    for (size_t page = 0; page < review.text->size(); ++page) {
      const auto& lines = (*review.text)[page].lines;
      ASSERT_GE(lines.size(), 5u);
      for (int i = 0; i < 5; ++i) {
        const TextLine& line = lines[lines.size() - 5 + i];
        EXPECT_EQ(line.column, positions[i][0]);
        EXPECT_EQ(line.row, positions[i][1]);
        ASSERT_EQ(line.pieces.size(), 1u);
        EXPECT_EQ(line.pieces[0].text, review.ratings[i]);
        EXPECT_EQ(line.pieces[0].colour, review.colours[page]) << "page " << page + 1;
      }
      // No text line reaches row 19: the ratings stand below the page area.
      EXPECT_LE(lines.size() - 5, 18u);
    }
  }
}

TEST(ReaderShapes, SpecialLines) {
  const auto text = [](const std::span<const PageScript>& reader, int page, int line) {
    std::string joined;
    for (const TextPiece& piece : reader[page - 1].lines[line - 1].pieces) joined += piece.text;
    return joined;
  };
  EXPECT_EQ(text(WelcomeText, 1, 24), "       Press Down For Page 2");
  EXPECT_EQ(text(WelcomeText, 1, 1).find_first_not_of(' '), 10u);
  const std::string box_top = text(ArtNewsText, 4, 5);
  EXPECT_EQ(static_cast<uint8_t>(box_top[0]), 0xDA);
  EXPECT_EQ(static_cast<uint8_t>(box_top[24]), 0xBF);
  EXPECT_EQ(static_cast<uint8_t>(text(ArtNewsText, 4, 9)[0]), 0xC0);
  const std::string modem = text(ModemColumnText, 2, 9);
  EXPECT_EQ(modem.size(), 41u);
  EXPECT_EQ(modem.substr(39), "  ");
  const std::string signature = text(RumourColumnText, 4, 8);
  EXPECT_EQ(signature.substr(0, 8), "        ");
  EXPECT_EQ(static_cast<uint8_t>(signature[8]), 0xF0);
  EXPECT_EQ(static_cast<uint8_t>(signature.back()), 0xF0);
  EXPECT_EQ(text(SecondReviewText, 1, 1).substr(0, 10), "    Game: ");
  EXPECT_EQ(text(SecondReviewText, 1, 2).substr(0, 17), "    Released By: ");
  EXPECT_EQ(text(SecondReviewText, 1, 3), "    Disks: 2");
  EXPECT_EQ(text(FirstReviewText, 1, 1), std::string(40, '\xC4'));
  EXPECT_EQ(text(GreetingsText, 1, 1).find_first_not_of(' '), 15u);
}

}  // namespace
