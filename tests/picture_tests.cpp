// The compiled pictures, palette and sprite: the layout features that the
// menu, the readers and the review sheets place things against.
#include <gtest/gtest.h>

#include <set>

#include "screen/pictures.h"

namespace {

uint8_t At(const Picture& picture, int x, int y) { return picture[y * 320 + x]; }

void ExpectBlack(const Picture& picture, int x0, int x1, int y0, int y1, const char* what) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      ASSERT_EQ(At(picture, x, y), 0) << what << " at " << x << "," << y;
    }
  }
}

std::array<int, 3> Entry(int index) {
  return {MenuPalette[index * 3], MenuPalette[index * 3 + 1], MenuPalette[index * 3 + 2]};
}

TEST(Palette, FixedValues) {
  const int text_colours[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                   {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                   {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                   {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Entry(i), (std::array<int, 3>{text_colours[i][0], text_colours[i][1], text_colours[i][2]})) << i;
  }
  const int greys[16] = {59, 55, 52, 48, 45, 42, 38, 35, 31, 28, 25, 21, 18, 14, 11, 8};
  const int ramp[16] = {63, 59, 56, 53, 50, 47, 44, 41, 38, 34, 31, 28, 25, 22, 19, 16};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Entry(16 + i), (std::array<int, 3>{greys[i], greys[i], greys[i]}));
    EXPECT_EQ(Entry(32 + i), (std::array<int, 3>{ramp[i], 0, 0}));
    EXPECT_EQ(Entry(144 + i), (std::array<int, 3>{0, 0, ramp[i]}));
  }
  EXPECT_EQ(Entry(128), (std::array<int, 3>{23, 47, 63}));
  EXPECT_EQ(Entry(135), (std::array<int, 3>{0, 23, 39}));
  EXPECT_EQ(Entry(136), (std::array<int, 3>{54, 54, 63}));
  EXPECT_EQ(Entry(137), (std::array<int, 3>{46, 47, 63}));
  EXPECT_EQ(Entry(143), (std::array<int, 3>{0, 1, 63}));
  EXPECT_EQ(Entry(192), (std::array<int, 3>{63, 58, 55}));
  EXPECT_EQ(Entry(223), (std::array<int, 3>{10, 8, 3}));
  for (int i = 224; i <= 231; ++i) EXPECT_EQ(Entry(i), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Entry(232), (std::array<int, 3>{49, 10, 10}));
  EXPECT_EQ(Entry(254), (std::array<int, 3>{49, 10, 10}));
  EXPECT_EQ(Entry(255), (std::array<int, 3>{63, 63, 63}));
  for (const uint8_t component : MenuPalette) EXPECT_LE(component, 63);
}

TEST(MarkerSprite, RowTable) {
  // (row, first column, last column, index); everything else is 0.
  const int runs[][4] = {
      {0, 22, 23, 19},  {1, 22, 24, 19},  {2, 22, 22, 19},  {2, 23, 23, 22},  {2, 24, 25, 19},
      {3, 22, 22, 19},  {3, 23, 24, 22},  {3, 25, 26, 19},  {4, 9, 22, 19},   {4, 23, 25, 22},
      {4, 26, 27, 19},  {5, 9, 9, 25},    {5, 10, 26, 22},  {5, 27, 28, 19},  {6, 9, 9, 25},
      {6, 10, 27, 22},  {6, 28, 29, 19},  {7, 9, 9, 25},    {7, 10, 28, 22},  {7, 29, 30, 19},
      {8, 9, 9, 25},    {8, 10, 27, 22},  {8, 28, 29, 25},  {9, 9, 9, 25},    {9, 10, 26, 22},
      {9, 27, 28, 25},  {10, 9, 22, 25},  {10, 23, 25, 22}, {10, 26, 27, 25}, {11, 22, 22, 25},
      {11, 23, 24, 22}, {11, 25, 26, 25}, {12, 22, 22, 25}, {12, 23, 23, 22}, {12, 24, 25, 25},
      {13, 22, 24, 25}, {14, 22, 23, 25}, {15, 22, 22, 25}};
  std::array<uint8_t, 672> expected{};
  for (const auto& run : runs) {
    for (int c = run[1]; c <= run[2]; ++c) expected[run[0] * 32 + c] = static_cast<uint8_t>(run[3]);
  }
  EXPECT_EQ(MarkerSprite, expected);
}

TEST(MenuPicture, BandsButtonsAndTheMarkersTrack) {
  ExpectBlack(MenuPicture, 127, 174, 0, 199, "marker band");
  ExpectBlack(MenuPicture, 125, 126, 0, 21, "marker start");
  ExpectBlack(MenuPicture, 317, 319, 0, 199, "right edge");
  for (int k = 0; k < 10; ++k) {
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
  for (const uint8_t brown : {212, 215, 221}) EXPECT_TRUE(title.count(brown)) << int(brown);
  // The marker's box at its start and at both ends of its swing on every row
  // covers only black.
  for (int row = 2; row <= 182; row += 20) {
    for (const int left : {125, 130, 142}) {
      if (left == 125 && row != 2) continue;
      ExpectBlack(MenuPicture, left, left + 31, row - 1, std::min(row + 19, 199), "marker box");
    }
  }
}

TEST(Backdrops, PageAreaFramePanelLabelsAndArrows) {
  const struct {
    const Picture* picture;
    int shift;
    bool labels;
  } backdrops[] = {{&ReviewBackdrop, 0, true}, {&SecondReviewBackdrop, 1, true}, {&ArticleBackdrop, 0, false}};
  for (const auto& b : backdrops) {
    const Picture& p = *b.picture;
    ExpectBlack(p, 0, 319, 0, 148, "page area");
    ExpectBlack(p, 0, 319, 199, 199, "last row");
    for (const int x : {1 - b.shift, 259 - b.shift, 308 - b.shift}) {
      for (int y = 149; y <= 198; ++y) {
        EXPECT_TRUE(At(p, x, y) >= 151 && At(p, x, y) <= 158) << "frame column " << x << " row " << y;
      }
    }
    for (int x = 1 - b.shift; x <= 308 - b.shift; ++x) {
      EXPECT_TRUE(At(p, x, 149) >= 151 && At(p, x, 149) <= 158) << "top line " << x;
      EXPECT_TRUE(At(p, x, 198) >= 151 && At(p, x, 198) <= 158) << "bottom line " << x;
    }
    for (const auto& [y0, y1] : {std::pair{152, 165}, std::pair{182, 195}}) {
      int yellow = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = 309; x <= 319; ++x) yellow += At(p, x, y) >= 74 && At(p, x, y) <= 79;
      }
      EXPECT_GT(yellow, 10) << "arrow at rows " << y0;
    }
    if (!b.labels) continue;
    const std::pair<int, int> label_rows[] = {{151, 157}, {159, 165}, {167, 173}, {175, 181}, {190, 196}};
    for (const auto& [y0, y1] : label_rows) {
      int lettering = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = 3 - b.shift; x < 88 - b.shift; ++x) {
          const uint8_t index = At(p, x, y);
          if (index == 0) continue;
          EXPECT_TRUE(index == 19 || index == 22 || index == 24 || index == 26) << x << "," << y;
          ++lettering;
        }
      }
      EXPECT_GT(lettering, 20) << "label on rows " << y0;
    }
  }
  EXPECT_NE(std::vector<uint8_t>(ReviewBackdrop.begin() + 150 * 320, ReviewBackdrop.end()),
            std::vector<uint8_t>(SecondReviewBackdrop.begin() + 150 * 320, SecondReviewBackdrop.end()));
}

}  // namespace
