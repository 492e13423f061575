#include "window_kit/crt_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

// How bright the middle of the gap between two lines is, against a line's
// centre: the glow that a CRT's beam left there. With fewer than two output
// rows to a line there is no room for a dark gap without beating against
// the rows, so the gap is only hinted at.
constexpr double kGapBrightness = 0.45;
constexpr double kGapBrightnessWhenTight = 0.8;

// a * wa + b * wb per colour, over 256, with wa + wb at most 256: no lane
// overflows. Red and blue in one word, green in another.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) {
  const uint32_t red_blue = (a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb;
  const uint32_t green = (a & 0x00FF00u) * wa + (b & 0x00FF00u) * wb;
  return ((red_blue >> 8) & 0xFF00FFu) | ((green >> 8) & 0x00FF00u);
}

// The same for four pixels at once in 16-bit lanes (SSE2 or NEON).
typedef uint16_t Lanes __attribute__((vector_size(16)));
inline Lanes BlendFour(Lanes a, Lanes b, uint16_t wa, uint16_t wb) {
  const Lanes low = ((a & 0xFF) * wa + (b & 0xFF) * wb) >> 8;
  const Lanes high = ((a >> 8) * wa + (b >> 8) * wb) & 0xFF00;
  constexpr Lanes kColour = {0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF};
  return (low | high) & kColour;
}

}  // namespace

CrtScaler::Taps CrtScaler::MakeTaps(int source_size, int output_size, bool scanlines) {
  Taps taps;
  const double ratio = static_cast<double>(output_size) / source_size;
  const double gap = ratio >= 2.0 ? kGapBrightness : kGapBrightnessWhenTight;
  for (int j = 0; j < output_size; ++j) {
    // The output pixel's centre in source pixels, from the first's centre.
    const double at = (j + 0.5) / ratio - 0.5;
    int first = static_cast<int>(std::floor(at));
    double fraction = at - first;
    if (first < 0) first = 0, fraction = 0;
    if (first >= source_size - 1) first = source_size - 1, fraction = 0;
    const int second = std::min(first + 1, source_size - 1);
    // Brightest on a line's centre, dimmest half way to the next.
    const double distance = 2 * fraction - 1;  // -1 .. 1, 0 in the gap
    const double brightness = scanlines ? gap + (1 - gap) * distance * distance : 1.0;
    int second_weight = static_cast<int>(std::lround(256 * fraction * brightness));
    int first_weight = static_cast<int>(std::lround(256 * (1 - fraction) * brightness));
    if (first_weight + second_weight > 256) first_weight = 256 - second_weight;
    taps.first.push_back(first);
    taps.second.push_back(second);
    taps.first_weight.push_back(static_cast<uint16_t>(first_weight));
    taps.second_weight.push_back(static_cast<uint16_t>(second_weight));
  }
  return taps;
}

void CrtScaler::Configure(int source_width, int source_height, int output_width,
                          int output_height) {
  source_width_ = source_width;
  source_height_ = source_height;
  output_width_ = output_width;
  output_height_ = output_height;
  columns_ = MakeTaps(source_width, output_width, false);
  // Each column's weights twice over, as the two 16-bit lanes of its pixel.
  first_lane_weights_.assign(static_cast<size_t>(output_width) * 2, 0);
  second_lane_weights_.assign(static_cast<size_t>(output_width) * 2, 0);
  for (int x = 0; x < output_width; ++x) {
    first_lane_weights_[x * 2] = first_lane_weights_[x * 2 + 1] = columns_.first_weight[x];
    second_lane_weights_[x * 2] = second_lane_weights_[x * 2 + 1] = columns_.second_weight[x];
  }
  rows_ = MakeTaps(source_height, output_height, true);
  changed_.Configure(source_width, source_height);
  expanded_.assign(static_cast<size_t>(source_height) * output_width, 0);
  output_.assign(static_cast<size_t>(output_width) * output_height, 0);
}

RowSpan CrtScaler::Reach(const Taps& taps, int first, int last) {
  // Both tap lists rise with the output index.
  const auto begin = std::lower_bound(taps.second.begin(), taps.second.end(), first);
  const auto end = std::upper_bound(taps.first.begin(), taps.first.end(), last);
  return {static_cast<int>(begin - taps.second.begin()),
          static_cast<int>(end - taps.first.begin())};
}

void CrtScaler::ExpandRow(int source_row, const uint32_t* source, int x0, int x1) {
  const uint32_t* in = source + static_cast<size_t>(source_row) * source_width_;
  uint32_t* out = &expanded_[static_cast<size_t>(source_row) * output_width_];
  int x = x0;
  // Four pixels at a time, each with its own weights (two lanes a pixel).
  for (; x + 3 < x1; x += 4) {
    uint32_t first[4];
    uint32_t second[4];
    for (int k = 0; k < 4; ++k) {
      first[k] = in[columns_.first[x + k]];
      second[k] = in[columns_.second[x + k]];
    }
    Lanes pa;
    Lanes pb;
    Lanes wa;
    Lanes wb;
    std::memcpy(&pa, first, sizeof pa);
    std::memcpy(&pb, second, sizeof pb);
    std::memcpy(&wa, &first_lane_weights_[static_cast<size_t>(x) * 2], sizeof wa);
    std::memcpy(&wb, &second_lane_weights_[static_cast<size_t>(x) * 2], sizeof wb);
    const Lanes low = ((pa & 0xFF) * wa + (pb & 0xFF) * wb) >> 8;
    const Lanes high = ((pa >> 8) * wa + (pb >> 8) * wb) & 0xFF00;
    constexpr Lanes kColour = {0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF};
    const Lanes mixed = (low | high) & kColour;
    std::memcpy(out + x, &mixed, sizeof mixed);
  }
  for (; x < x1; ++x) {
    out[x] = Blend(in[columns_.first[x]], in[columns_.second[x]], columns_.first_weight[x],
                   columns_.second_weight[x]);
  }
}

void CrtScaler::ComposeRow(int output_row, int x0, int x1, uint32_t* out) {
  const uint32_t* a = &expanded_[static_cast<size_t>(rows_.first[output_row]) * output_width_];
  const uint32_t* b = &expanded_[static_cast<size_t>(rows_.second[output_row]) * output_width_];
  const uint16_t wa = rows_.first_weight[output_row];
  const uint16_t wb = rows_.second_weight[output_row];
  int x = x0;
  for (; x + 3 < x1; x += 4) {
    Lanes pa;
    Lanes pb;
    std::memcpy(&pa, a + x, sizeof pa);
    std::memcpy(&pb, b + x, sizeof pb);
    const Lanes mixed = BlendFour(pa, pb, wa, wb);
    std::memcpy(out + x, &mixed, sizeof mixed);
  }
  for (; x < x1; ++x) out[x] = Blend(a[x], b[x], wa, wb);
}

Region CrtScaler::Update(const uint32_t* source, RowSpan source_rows, uint32_t* target,
                         int target_pitch) {
  if (!changed_.Find(source, source_rows)) return {};
  const RowSpan columns = Reach(columns_, changed_.first_column(), changed_.last_column());
  for (const int row : changed_.rows()) ExpandRow(row, source, columns.first, columns.end);
  const RowSpan rows = Reach(rows_, changed_.rows().front(), changed_.rows().back());
  for (int y = rows.first; y < rows.end; ++y) {
    ComposeRow(y, columns.first, columns.end, target + static_cast<size_t>(y) * target_pitch);
  }
  return {columns.first, rows.first, columns.end, rows.end};
}

}  // namespace host
