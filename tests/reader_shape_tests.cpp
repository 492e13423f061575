// Every page of every reader, as compiled into the program, against the
// shapes the layout needs: lines, colours, lengths, the ratings.
// The shapes are tools/articles/shapes.py's, written out as page_shapes.h by
// tools/content/write_test_tables.py.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "articles/article_text.h"
#include "page_shapes.h"

namespace {

using page_shapes::kPages;
using PageShape = page_shapes::Page;

// Splits a shape string at whitespace, so each word stands for one line of the page; "3 5+7 e"
// gives three words.
std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Encodes a line as its pieces' colour numbers joined by '+', so pieces coloured 7 and 14 give
// "7+14". A line with no pieces gives "e", so an empty line still takes one word of the shape
// string.
std::string ColoursOf(const TextLine& line) {
  if (line.pieces.empty()) return "e";
  std::string text;
  for (const TextPiece& piece : line.pieces) {
    text += (text.empty() ? "" : "+") + std::to_string(piece.colour);
  }
  return text;
}

// Uses the same encoding for the byte length of each piece's text: pieces of 3 and 12 characters
// give "3+12". A line with no pieces gives "0".
std::string LengthsOf(const TextLine& line) {
  if (line.pieces.empty()) return "0";
  std::string text;
  for (const TextPiece& piece : line.pieces) {
    text += (text.empty() ? "" : "+") + std::to_string(piece.text.size());
  }
  return text;
}

// The two review readers are recognised by the address of their page span; their pages carry five
// rating lines after the text lines.
bool IsReview(const PageShape& shape) {
  return shape.text == &FirstReviewText || shape.text == &SecondReviewText;
}

TEST(ReaderShapes, EveryPageHasItsLinesColoursAndLengths) {
  // Counts the shapes seen for each reader, keyed by the address of its span.
  std::map<const std::span<const PageScript>*, size_t> pages;
  for (const PageShape& shape : kPages) {
    ++pages[shape.text];
    // Shape pages count from 1, and the script's pages from 0.
    const auto& script = (*shape.text)[shape.page - 1];
    const auto colours = Words(shape.colours);
    const auto lengths = Words(shape.lengths);
    // The rating lines of a review are not in the shape strings, so a review page with 12 colour
    // words must have 17 script lines. The rating lines themselves are checked in the next test.
    const size_t ratings = IsReview(shape) ? 5 : 0;
    // ASSERT ends the test here, so the loop below never indexes past the script's lines.
    ASSERT_EQ(script.lines.size(), colours.size() + ratings)
        << shape.file << " page " << shape.page;
    for (size_t i = 0; i < colours.size(); ++i) {
      const TextLine& line = script.lines[i];
      EXPECT_FALSE(line.HasCursor());
      EXPECT_EQ(ColoursOf(line), colours[i])
          << shape.file << " page " << shape.page << " line " << i + 1;
      EXPECT_EQ(LengthsOf(line), lengths[i])
          << shape.file << " page " << shape.page << " line " << i + 1;
    }
  }
  // Eight distinct readers must appear, and each must have exactly as many shapes as pages, so
  // every page of every reader is checked once.
  EXPECT_EQ(pages.size(), 8u);
  for (const auto& [text, count] : pages) EXPECT_EQ(text->size(), count);
}

TEST(ReaderShapes, ReviewsEndEveryPageWithTheirRatings) {
  using page_shapes::kRatingPositions;
  // Each review needs one rating colour per page. Each page ends in five lines at the fixed rating
  // positions, each with one piece holding that rating's text.
  for (const auto& review : page_shapes::kReviews) {
    ASSERT_EQ(review.colours.size(), review.text->size());
    for (size_t page = 0; page < review.text->size(); ++page) {
      const auto& lines = (*review.text)[page].lines;
      // Guards lines.size() - 5 + i below against unsigned wrap-around on a short page.
      ASSERT_GE(lines.size(), 5u);
      for (int i = 0; i < 5; ++i) {
        const TextLine& line = lines[lines.size() - 5 + i];
        EXPECT_EQ(line.column, kRatingPositions[i][0]);
        EXPECT_EQ(line.row, kRatingPositions[i][1]);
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
  // Joins every piece of one line of a page; page and line both count from 1.
  const auto text = [](const std::span<const PageScript>& reader, int page, int line) {
    std::string joined;
    for (const TextPiece& piece : reader[page - 1].lines[line - 1].pieces) joined += piece.text;
    return joined;
  };
  EXPECT_EQ(text(WelcomeText, 1, 24), page_shapes::kPagePrompt);
  // find_first_not_of gives the index of the first non-blank, so 10 means the line starts with
  // exactly ten blanks.
  EXPECT_EQ(text(WelcomeText, 1, 1).find_first_not_of(' '), 10u);
  const std::string box_top = text(ArtNewsText, 4, 5);
  EXPECT_EQ(static_cast<uint8_t>(box_top[0]), 0xDA);
  EXPECT_EQ(static_cast<uint8_t>(box_top[24]), 0xBF);
  EXPECT_EQ(static_cast<uint8_t>(text(ArtNewsText, 4, 9)[0]), 0xC0);
  const std::string modem = text(ModemColumnText, 2, 9);
  // The line is 41 bytes long, and its last two bytes are blanks.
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
