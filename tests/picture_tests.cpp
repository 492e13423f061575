// The compiled pictures, palette and sprite: the layout features that the
// menu, the readers and the review sheets place things against. The fixed
// colours and the arrow's rows are tools/pictures/'s, written out as
// picture_tables.h by tools/content/write_test_tables.py.
#include <gtest/gtest.h>

#include <set>

#include "picture_tables.h"
#include "screen/pictures.h"

namespace {

// Pictures are stored row by row, 320 pixels to a row, so (5, 2) is element 645.
uint8_t At(const Picture& picture, int x, int y) { return picture[y * 320 + x]; }

// Checks an inclusive rectangle for index 0; ASSERT_EQ returns from this helper at the first other
// pixel, so one bad rectangle reports once.
void ExpectBlack(const Picture& picture, int x0, int x1, int y0, int y1, const char* what) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      ASSERT_EQ(At(picture, x, y), 0) << what << " at " << x << "," << y;
    }
  }
}

// MenuPalette holds three components per colour, so colour 4 is elements 12 to 14.
std::array<int, 3> Entry(int index) {
  return {MenuPalette[index * 3], MenuPalette[index * 3 + 1], MenuPalette[index * 3 + 2]};
}

TEST(Palette, FixedValues) {
  for (const auto& fixed : picture_tables::kFixedColours) {
    EXPECT_EQ(Entry(fixed.index), fixed.rgb) << fixed.index;
  }
  // Every component must fit the VGA DAC's six bits, 0 to 63.
  for (const uint8_t component : MenuPalette) EXPECT_LE(component, 63);
}

TEST(MarkerSprite, RowTable) {
  using picture_tables::kSpriteWidth;
  // The expected table below is sized from MarkerSprite, so the row runs are indexed by
  // kSpriteWidth only after this size check.
  static_assert(kSpriteWidth * picture_tables::kSpriteHeight ==
                std::tuple_size_v<decltype(MarkerSprite)>);
  std::array<uint8_t, std::tuple_size_v<decltype(MarkerSprite)>> expected{};
  // Starting from all zeros, each run fills its inclusive columns with its index; cells outside
  // every run stay 0.
  for (const auto& run : picture_tables::kArrowRuns) {
    for (int c = run.first_column; c <= run.last_column; ++c) {
      expected[run.row * kSpriteWidth + c] = static_cast<uint8_t>(run.index);
    }
  }
  EXPECT_EQ(MarkerSprite, expected);
}

TEST(MenuPicture, BandsButtonsAndTheMarkersTrack) {
  ExpectBlack(MenuPicture, 127, 174, 0, 199, "marker band");
  ExpectBlack(MenuPicture, 125, 126, 0, 21, "marker start");
  ExpectBlack(MenuPicture, 317, 319, 0, 199, "right edge");
  for (int k = 0; k < 10; ++k) {
    // Buttons are 20 rows apart: button k uses rows 20k to 20k+18, e.g. button 3 covers 60 to 78,
    // and row 79 must be black.
    ExpectBlack(MenuPicture, 175, 316, 20 * k + 19, 20 * k + 19, "row below a button");
    std::set<uint8_t> greys;
    for (int y = 20 * k; y <= 20 * k + 18; ++y) {
      for (int x = 175; x <= 316; ++x) greys.insert(At(MenuPicture, x, y));
    }
    for (const uint8_t index : greys) EXPECT_TRUE(index >= 18 && index <= 27) << "button " << k;
  }
  std::set<uint8_t> title;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x <= 126; ++x) title.insert(At(MenuPicture, x, y));
  }
  // The area left of column 127 must contain all three of these indexes somewhere.
  for (const uint8_t brown : {212, 215, 221}) EXPECT_TRUE(title.count(brown)) << int(brown);
  // The marker's box at its start and at both ends of its swing on every row
  // covers only black.
  for (int row = 2; row <= 182; row += 20) {
    for (const int left : {125, 130, 142}) {
      if (left == 125 && row != 2) continue;
      // The box is 32 pixels wide and runs from row-1 to row+19, clipped at 199, so row 182 covers
      // 181 to 199; left 125 is checked only on row 2.
      ExpectBlack(MenuPicture, left, left + 31, row - 1, std::min(row + 19, 199), "marker box");
    }
  }
}

TEST(Backdrops, PageAreaFramePanelLabelsAndArrows) {
  const struct {
    const Picture* picture;
    int shift;
    bool labels;
  } backdrops[] = {
      {&ReviewBackdrop, 0, true}, {&SecondReviewBackdrop, 1, true}, {&ArticleBackdrop, 0, false}};
  for (const auto& b : backdrops) {
    const Picture& p = *b.picture;
    ExpectBlack(p, 0, 319, 0, 148, "page area");
    ExpectBlack(p, 0, 319, 199, 199, "last row");
    // The frame's columns are 1, 259 and 308, one pixel further left on SecondReviewBackdrop
    // (shift 1).
    for (const int x : {1 - b.shift, 259 - b.shift, 308 - b.shift}) {
      for (int y = 149; y <= 198; ++y) {
        EXPECT_TRUE(At(p, x, y) >= 151 && At(p, x, y) <= 158)
            << "frame column " << x << " row " << y;
      }
    }
    for (int x = 1 - b.shift; x <= 308 - b.shift; ++x) {
      EXPECT_TRUE(At(p, x, 149) >= 151 && At(p, x, 149) <= 158) << "top line " << x;
      EXPECT_TRUE(At(p, x, 198) >= 151 && At(p, x, 198) <= 158) << "bottom line " << x;
    }
    for (const auto& [y0, y1] : {std::pair{152, 165}, std::pair{182, 195}}) {
      int yellow = 0;
      for (int y = y0; y <= y1; ++y) {
        // Each comparison adds 0 or 1, so this counts pixels of index 74 to 79 in the band right
        // of the frame.
        for (int x = 309; x <= 319; ++x) yellow += At(p, x, y) >= 74 && At(p, x, y) <= 79;
      }
      EXPECT_GT(yellow, 10) << "arrow at rows " << y0;
    }
    // Only the two review backdrops carry labels.
    if (!b.labels) continue;
    const std::pair<int, int> label_rows[] = {
        {151, 157}, {159, 165}, {167, 173}, {175, 181}, {190, 196}};
    for (const auto& [y0, y1] : label_rows) {
      int lettering = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = 3 - b.shift; x < 88 - b.shift; ++x) {
          const uint8_t index = At(p, x, y);
          if (index == 0) continue;
          // Lettering may use only indexes 19, 22, 24 and 26, and each label band needs more than
          // 20 such pixels.
          EXPECT_TRUE(index == 19 || index == 22 || index == 24 || index == 26) << x << "," << y;
          ++lettering;
        }
      }
      EXPECT_GT(lettering, 20) << "label on rows " << y0;
    }
  }
  // Besides the one-pixel shift, the two review backdrops must differ somewhere from row 150 down.
  EXPECT_NE(
      std::vector<uint8_t>(ReviewBackdrop.begin() + 150 * 320, ReviewBackdrop.end()),
      std::vector<uint8_t>(SecondReviewBackdrop.begin() + 150 * 320, SecondReviewBackdrop.end()));
}

}  // namespace
