// The picture's place in the window and its sharp scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "host/window_geometry.h"
#include "window_kit/sharp_scaler.h"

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

// FNV-1a over the picture's colours, byte by byte from the lowest.
uint64_t Fingerprint(const std::vector<uint32_t>& pixels, uint64_t hash) {
  for (const uint32_t pixel : pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash = (hash ^ ((pixel >> shift) & 0xFF)) * 0x100000001B3ull;
    }
  }
  return hash;
}

// A whole picture, a block changed at odd columns, then the last pixel
// alone: the fingerprint of the output after each.
uint64_t ScaledFingerprint(int width, int height) {
  std::mt19937 random(7);
  std::vector<uint32_t> picture(320 * 200);
  for (uint32_t& pixel : picture) pixel = random() & 0xFFFFFF;
  host::SharpScaler scaler;
  scaler.Configure(320, 200, width, height);
  scaler.Update(picture.data(), {0, 200});
  uint64_t hash = Fingerprint(scaler.pixels(), 0xCBF29CE484222325ull);
  for (int y = 50; y < 61; ++y) {
    for (int x = 37; x < 91; ++x) picture[y * 320 + x] = random() & 0xFFFFFF;
  }
  scaler.Update(picture.data(), {50, 61});
  hash = Fingerprint(scaler.pixels(), hash);
  picture[199 * 320 + 319] ^= 0x808080;
  scaler.Update(picture.data(), {199, 200});
  return Fingerprint(scaler.pixels(), hash);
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
  // 1 x 1: no source pixel covers even 1/256 of the output pixel.
  for (const auto& [width, height] :
       {std::pair{640, 480}, {1000, 750}, {333, 250}, {1, 1}, {2, 300}}) {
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

TEST(SharpScaler, ScalingIntoAWindowsPixelsGivesThePictureAndLeavesTheRestAlone) {
  // The window's pixels: wider than the picture, which stands 3 in from the
  // left; a change is composed there and only there, as into pixels().
  constexpr int kPitch = 700;
  constexpr uint32_t kBar = 0xABCDEF;
  auto picture = RandomPicture(320, 200, 5);
  std::vector<uint32_t> window(static_cast<size_t>(kPitch) * 480, kBar);
  host::SharpScaler direct;
  direct.Configure(320, 200, 640, 480);
  direct.Update(picture.data(), {0, 200}, window.data() + 3, kPitch);
  for (int y = 10; y < 20; ++y) picture[y * 320 + 77] ^= 0x0F0F0F;
  direct.Update(picture.data(), {10, 20}, window.data() + 3, kPitch);

  host::SharpScaler plain;
  plain.Configure(320, 200, 640, 480);
  plain.Update(picture.data(), {0, 200});
  for (int y = 0; y < 480; ++y) {
    const uint32_t* row = &window[static_cast<size_t>(y) * kPitch];
    ASSERT_TRUE(std::equal(row + 3, row + 643, &plain.pixels()[static_cast<size_t>(y) * 640]))
        << "row " << y;
    EXPECT_TRUE(row[0] == kBar && row[2] == kBar && row[643] == kBar && row[699] == kBar);
  }
}

TEST(SharpScaler, TheFastPathsGiveTheSameBytesAsThePlainOneDid) {
  // Fingerprints of the output of the scaler that mixed every pixel one by
  // one (before the whole-ratio copies and the four-pixel blends), at
  // whole, uneven and smaller sizes.
  struct Case {
    int width;
    int height;
    uint64_t fingerprint;
  };
  for (const Case& c : std::vector<Case>{
           {640, 480, 0xDBFCA5FD64646F6Dull},
           {960, 720, 0xAC38707D9B7FB451ull},
           {1280, 960, 0xBCE0EF4A50E0CF7Dull},
           {1440, 1080, 0x36A470B5EB6A6414ull},
           {800, 600, 0x60E2BE57AA5DFC37ull},
           {641, 481, 0x3C6A4A28C68242C0ull},
           {639, 479, 0x810ECF3F975CBAFFull},
           {333, 250, 0x20E07D658CA475BDull},
           {320, 200, 0xB64C157A613DE5FAull},
           {100, 75, 0xB77A32A5ED94E7B3ull},
       }) {
    EXPECT_EQ(ScaledFingerprint(c.width, c.height), c.fingerprint) << c.width << "x" << c.height;
  }
}

}  // namespace
