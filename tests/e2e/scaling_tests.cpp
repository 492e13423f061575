// The picture's place in the window and its sharp scaling.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/letterbox.h"
#include "host/window_kit/sharp_scaler.h"

namespace {

using host::Rect;

TEST(Letterbox, KeepsTheMonitorsShapeInTheMiddle) {
  EXPECT_EQ(host::MonitorArea(640, 480), (Rect{0, 0, 640, 480}));
  EXPECT_EQ(host::MonitorArea(900, 480), (Rect{130, 0, 640, 480}));
  EXPECT_EQ(host::MonitorArea(640, 600), (Rect{0, 60, 640, 480}));
  EXPECT_EQ(host::MonitorArea(1920, 1080), (Rect{240, 0, 1440, 1080}));
  EXPECT_EQ(host::MonitorArea(2560, 1600), (Rect{213, 0, 2133, 1600}));
}

TEST(Letterbox, MapsWindowPixelsToTheMouseDriversRange) {
  const Rect area = host::MonitorArea(900, 480);
  struct Case {
    double x, y;
    int driver_x, driver_y;
  } cases[] = {
      {130, 0, 0, 0},        // the picture's top left pixel
      {769, 479, 639, 199},  // its bottom right pixel: 639, never 319
      {768, 240, 638, 100},  // the pixel column before the last
      {450, 240, 320, 100},  // the middle
      {10, 300, 0, 125},     // on the left bar: the nearest edge
      {899, 0, 639, 0},      // on the right bar
  };
  for (const Case& c : cases) {
    const host::DriverPoint point = host::ToDriverUnits(c.x, c.y, area);
    EXPECT_EQ(point.x, c.driver_x) << c.x << "," << c.y;
    EXPECT_EQ(point.y, c.driver_y) << c.x << "," << c.y;
  }
}

TEST(Letterbox, DefaultWindowIsAWholeMultipleThatLeavesAMargin) {
  EXPECT_EQ(host::DefaultWindowScale(1920, 1080), 4);  // 1280 x 960
  EXPECT_EQ(host::DefaultWindowScale(1366, 768), 2);   // 960 x 720 would fill it
  EXPECT_EQ(host::DefaultWindowScale(3840, 2160), 8);
  EXPECT_EQ(host::DefaultWindowScale(640, 480), 1);
  EXPECT_EQ(host::DefaultWindowScale(300, 200), 1);
}

std::vector<uint32_t> RandomPicture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (uint32_t& pixel : pixels) pixel = random() & 0xFFFFFF;
  return pixels;
}

uint8_t Channel(uint32_t colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

// Each output pixel along one line is a source pixel or a mix of two
// neighbours; returns, per source pixel, how many output pixels show it
// unmixed.
std::vector<int> PureRun(const std::vector<uint32_t>& source_line,
                         const std::vector<uint32_t>& output_line) {
  std::vector<int> pure(source_line.size(), 0);
  size_t at = 0;
  for (const uint32_t out : output_line) {
    while (at < source_line.size() && out != source_line[at] &&
           (at + 1 >= source_line.size() || out == source_line[at + 1])) {
      ++at;
    }
    if (out == source_line[at]) ++pure[at];
  }
  return pure;
}

TEST(SharpScaler, AWholeRatioGivesExactBlocks) {
  const auto source = RandomPicture(320, 200, 1);
  host::SharpScaler scaler;
  scaler.Configure(320, 200, 960, 600);
  const host::Region changed = scaler.Update(source.data(), {0, 200});
  EXPECT_EQ(changed.x1 - changed.x0, 960);
  EXPECT_EQ(changed.y1 - changed.y0, 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 960; ++x) {
      ASSERT_EQ(scaler.pixels()[y * 960 + x], source[(y / 3) * 320 + x / 3]) << x << "," << y;
    }
  }
}

TEST(SharpScaler, AnyOtherRatioKeepsEveryPixelOneWidthAndMixesOnlyNeighbours) {
  // 1440 = 4.5 x 320 across (a 1920 x 1080 screen), 480 = 2.4 x 200 down.
  const auto source = RandomPicture(320, 200, 2);
  host::SharpScaler scaler;
  scaler.Configure(320, 200, 1440, 480);
  scaler.Update(source.data(), {0, 200});
  const std::vector<uint32_t>& out = scaler.pixels();
  // Across: every source pixel shows unmixed in 4 columns; the column it
  // shares with a neighbour is the average of the two.
  for (int y = 0; y < 480; y += 7) {
    const int source_row = y * 200 / 480;
    if ((y * 200) % 480 + 200 > 480) continue;  // a row mixed from two
    std::vector<uint32_t> line(source.begin() + source_row * 320,
                               source.begin() + source_row * 320 + 320);
    std::vector<uint32_t> shown(out.begin() + y * 1440, out.begin() + y * 1440 + 1440);
    for (const int run : PureRun(line, shown)) ASSERT_EQ(run, 4) << "row " << y;
    for (int x = 4; x < 1440; x += 9) {  // the shared columns
      const uint32_t a = line[x * 320 / 1440];
      const uint32_t b = line[x * 320 / 1440 + 1];
      for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(Channel(shown[x], shift), (Channel(a, shift) + Channel(b, shift)) / 2.0, 1.0);
      }
    }
  }
  // Down: each output row is one source row or a mix of two neighbours.
  for (int x = 0; x < 1440; x += 9) {
    std::vector<uint32_t> column, shown;
    for (int y = 0; y < 200; ++y) column.push_back(source[y * 320 + x * 320 / 1440]);
    for (int y = 0; y < 480; ++y) shown.push_back(out[y * 1440 + x]);
    for (const int run : PureRun(column, shown)) ASSERT_GE(run, 1) << "column " << x;
  }
}

TEST(SharpScaler, AUniformPictureStaysExactAtAnySize) {
  const std::vector<uint32_t> grey(720 * 400, 0x555555);
  host::SharpScaler scaler;
  for (const auto& [width, height] : {std::pair{640, 480}, {1000, 750}, {333, 250}}) {
    scaler.Configure(720, 400, width, height);
    scaler.Update(grey.data(), {0, 400});
    for (const uint32_t pixel : scaler.pixels()) ASSERT_EQ(pixel, 0x555555u);
  }
}

TEST(SharpScaler, ScalingOnlyWhatChangedGivesTheSamePictureAsScalingAll) {
  auto picture = RandomPicture(320, 200, 3);
  host::SharpScaler partial;
  partial.Configure(320, 200, 800, 600);
  partial.Update(picture.data(), {0, 200});
  // A marker-sized change and a one-pixel change far from it.
  for (int y = 40; y < 61; ++y) {
    for (int x = 130; x < 162; ++x) picture[y * 320 + x] ^= 0x102030;
  }
  picture[150 * 320 + 300] = 0xFFFFFF;
  const host::Region changed = partial.Update(picture.data(), {40, 151});

  host::SharpScaler whole;
  whole.Configure(320, 200, 800, 600);
  whole.Update(picture.data(), {0, 200});
  EXPECT_EQ(partial.pixels(), whole.pixels());
  // The region reported covers the changes and little else.
  EXPECT_EQ(changed.x0, 325);  // 130 x 2.5
  EXPECT_EQ(changed.x1, 753);  // 301 x 2.5, rounded out
  EXPECT_EQ(changed.y0, 120);
  EXPECT_EQ(changed.y1, 453);
  // Nothing new: nothing to show.
  EXPECT_TRUE(partial.Update(picture.data(), {0, 200}).empty());
}

}  // namespace
