// The CRT look's scaler: scanlines at the picture's own line rhythm, a
// spread along the lines that keeps the colours, and a partial update that
// draws exactly what a whole one draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "window_kit/crt_scaler.h"

namespace host {
namespace {

int RowSum(const CrtScaler::Taps& taps, int j) {
  return taps.first_weight[j] + taps.second_weight[j];
}

TEST(CrtScaler, RowsMakeOneBrightBandPerSourceLine) {
  struct Case {
    int source_height;
    int output_height;
  };
  for (const Case c : {Case{200, 1080}, Case{200, 480}, Case{400, 960}, Case{200, 600}}) {
    CrtScaler scaler;
    scaler.Configure(320, c.source_height, 640, c.output_height);
    const CrtScaler::Taps& rows = scaler.row_taps();
    // The brightness down the picture rises and falls once per source line.
    int peaks = 0;
    int darkest = 256;
    for (int j = 0; j < c.output_height; ++j) {
      const int sum = RowSum(rows, j);
      EXPECT_LE(sum, 256) << j;
      darkest = std::min(darkest, sum);
      const int before = j > 0 ? RowSum(rows, j - 1) : -1;
      const int after = j + 1 < c.output_height ? RowSum(rows, j + 1) : -1;
      if (sum > before && sum >= after) ++peaks;
    }
    EXPECT_NEAR(peaks, c.source_height, c.source_height / 50)
        << c.source_height << " lines in " << c.output_height << " rows";
    // Dark gaps where there is room for them, a hint where there is not;
    // never black: the glow stays.
    if (c.output_height >= 2 * c.source_height) {
      EXPECT_LT(darkest, 160);
    } else {
      EXPECT_LT(darkest, 240);
    }
    EXPECT_GT(darkest, 90);
  }
}

TEST(CrtScaler, ColumnsSpreadWithoutLosingLight) {
  CrtScaler scaler;
  scaler.Configure(320, 200, 1440, 1080);
  const CrtScaler::Taps& columns = scaler.column_taps();
  bool blended = false;
  for (int x = 0; x < 1440; ++x) {
    EXPECT_EQ(RowSum(columns, x), 256) << x;
    blended = blended || (columns.first_weight[x] != 0 && columns.second_weight[x] != 0);
  }
  EXPECT_TRUE(blended) << "neighbouring pixels spread into each other";

  // A single line (no scanlines on it): each pixel is its two taps' blend,
  // channel by channel, rounded down.
  std::vector<uint32_t> line(320);
  for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<uint32_t>(i * 2654435761u) >> 8;
  CrtScaler one;
  one.Configure(320, 1, 1003, 1);
  one.Update(line.data(), {0, 1});
  const CrtScaler::Taps& taps = one.column_taps();
  for (int x = 0; x < 1003; ++x) {
    uint32_t wanted = 0;
    for (int shift : {0, 8, 16}) {
      const uint32_t a = (line[taps.first[x]] >> shift) & 0xFF;
      const uint32_t b = (line[taps.second[x]] >> shift) & 0xFF;
      wanted |= ((a * taps.first_weight[x] + b * taps.second_weight[x]) >> 8) << shift;
    }
    ASSERT_EQ(one.pixels()[x], wanted) << x;
  }
}

TEST(CrtScaler, AUniformPictureShowsOnlyTheScanlines) {
  CrtScaler scaler;
  scaler.Configure(320, 200, 800, 600);
  const std::vector<uint32_t> white(320 * 200, 0xFFFFFF);
  const Region all = scaler.Update(white.data(), {0, 200});
  EXPECT_EQ(all.x0, 0);
  EXPECT_EQ(all.y1, 600);
  for (int y = 0; y < 600; ++y) {
    const uint32_t first = scaler.pixels()[static_cast<size_t>(y) * 800];
    const int level = static_cast<int>(first & 0xFF);
    EXPECT_NEAR(level, 255 * RowSum(scaler.row_taps(), y) / 256, 1) << y;
    // Grey: the channels stay together; and the same across the row.
    EXPECT_EQ(first, static_cast<uint32_t>(level * 0x010101)) << y;
    for (int x = 1; x < 800; ++x)
      ASSERT_EQ(scaler.pixels()[static_cast<size_t>(y) * 800 + x], first);
  }
}

TEST(CrtScaler, APartialUpdateDrawsWhatAWholeOneDraws) {
  std::vector<uint32_t> picture(320 * 200);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  CrtScaler partial;
  partial.Configure(320, 200, 1000, 750);
  partial.Update(picture.data(), {0, 200});
  // A small change (an arrow that moved), and one on the edges.
  for (int y = 90; y < 97; ++y) {
    for (int x = 150; x < 158; ++x) picture[y * 320 + x] ^= 0x808080;
  }
  picture[0] = 0x123456;
  picture[199 * 320 + 319] = 0x654321;
  const Region changed = partial.Update(picture.data(), {0, 200});
  EXPECT_EQ(changed.x0, 0);
  EXPECT_EQ(changed.y1, 750);
  CrtScaler whole;
  whole.Configure(320, 200, 1000, 750);
  whole.Update(picture.data(), {0, 200});
  EXPECT_EQ(partial.pixels(), whole.pixels());

  // Only the change inside: the region is small, the picture still the same.
  for (int y = 90; y < 97; ++y) {
    for (int x = 150; x < 158; ++x) picture[y * 320 + x] ^= 0x404040;
  }
  const Region small = partial.Update(picture.data(), {90, 97});
  EXPECT_LT(small.x1 - small.x0, 40);
  EXPECT_LT(small.y1 - small.y0, 40);
  whole.ScaleAll();
  whole.Update(picture.data(), {0, 200});
  EXPECT_EQ(partial.pixels(), whole.pixels());
}

}  // namespace
}  // namespace host
