#include "window_kit/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Weighted sum of up to a few colours whose weights add up to 256. Red and
// blue travel together in one word, green in another: with weights summing
// to 256 no lane overflows into the next.
struct Mixer {
  uint32_t red_blue = 0;
  uint32_t green = 0;
  void Add(uint32_t colour, uint32_t weight) {
    red_blue += (colour & 0xFF00FFu) * weight;
    green += (colour & 0x00FF00u) * weight;
  }
  uint32_t Result() const { return ((red_blue >> 8) & 0xFF00FFu) | ((green >> 8) & 0x00FF00u); }
};

// Eight 16-bit lanes: four 0x00RRGGBB pixels, each as a (green, blue) lane
// and a (0, red) lane. GCC and clang turn its arithmetic into SSE2 on
// x86-64 (and NEON elsewhere, or plain code where there is neither).
typedef uint16_t Lanes __attribute__((vector_size(16)));

// a * wa + b * wb per colour, over 256, for four pixels: the Mixer's sums
// exactly. Each byte is weighted in a lane of its own, where its product
// and the sum (at most 255 * 256) stay within 16 bits.
inline Lanes BlendFour(Lanes a, Lanes b, uint16_t wa, uint16_t wb) {
  const Lanes low = ((a & 0xFF) * wa + (b & 0xFF) * wb) >> 8;
  const Lanes high = ((a >> 8) * wa + (b >> 8) * wb) & 0xFF00;
  // The top byte of each pixel is dropped, as the Mixer drops it.
  constexpr Lanes kColour = {0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF, 0xFFFF, 0x00FF};
  return (low | high) & kColour;
}

}  // namespace

SharpScaler::Taps SharpScaler::MakeTaps(int source_size, int output_size) {
  // Measured in units where a source pixel is output_size long and an output
  // pixel source_size long, every boundary falls on a whole unit.
  Taps taps;
  const int64_t source_unit = output_size;
  const int64_t output_unit = source_size;
  for (int j = 0; j < output_size; ++j) {
    const int64_t start = j * output_unit;
    const int64_t end = start + output_unit;
    const int first = static_cast<int>(taps.index.size());
    int best = -1;
    int total = 0;
    for (int64_t i = start / source_unit; i * source_unit < end; ++i) {
      const int64_t overlap =
          std::min(end, (i + 1) * source_unit) - std::max(start, i * source_unit);
      const int weight = static_cast<int>(overlap * 256 / output_unit);
      if (weight == 0) continue;  // a sliver: its share goes to the largest tap
      taps.index.push_back(static_cast<int>(i));
      taps.weight.push_back(static_cast<uint16_t>(weight));
      if (best < 0 || weight > taps.weight[best]) best = static_cast<int>(taps.weight.size()) - 1;
      total += weight;
    }
    if (best < 0) {
      // Every source pixel a sliver (an output pixel wider than 256 of
      // them): the one in its middle stands for them all.
      taps.index.push_back(static_cast<int>((start + end) / 2 / source_unit));
      taps.weight.push_back(0);
      best = static_cast<int>(taps.weight.size()) - 1;
    }
    taps.weight[best] = static_cast<uint16_t>(taps.weight[best] + 256 - total);
    taps.first_tap.push_back(first);
    taps.tap_count.push_back(static_cast<int>(taps.index.size()) - first);
    taps.lowest.push_back(taps.index[first]);
    taps.highest.push_back(taps.index.back());
  }
  return taps;
}

void SharpScaler::Configure(int source_width, int source_height, int output_width,
                            int output_height) {
  source_width_ = source_width;
  source_height_ = source_height;
  output_width_ = output_width;
  output_height_ = output_height;
  columns_ = MakeTaps(source_width, output_width);
  rows_ = MakeTaps(source_height, output_height);
  // A whole ratio across: each source pixel becomes that many copies.
  whole_columns_ = output_width % source_width == 0 ? output_width / source_width : 0;
  changed_.Configure(source_width, source_height);
  expanded_.assign(static_cast<size_t>(source_height) * output_width, 0);
  output_.assign(static_cast<size_t>(output_width) * output_height, 0);
}

RowSpan SharpScaler::Reach(const Taps& taps, int first, int last) {
  const auto begin = std::lower_bound(taps.highest.begin(), taps.highest.end(), first);
  const auto end = std::upper_bound(taps.lowest.begin(), taps.lowest.end(), last);
  return {static_cast<int>(begin - taps.highest.begin()),
          static_cast<int>(end - taps.lowest.begin())};
}

void SharpScaler::ExpandRow(int source_row, const uint32_t* source, int x0, int x1) {
  const uint32_t* in = source + static_cast<size_t>(source_row) * source_width_;
  uint32_t* out = &expanded_[static_cast<size_t>(source_row) * output_width_];
  if (whole_columns_ == 2) {
    // The commonest window (640 wide): pairs, written at once.
    int x = x0;
    if (x % 2 != 0) out[x] = in[x / 2], ++x;
    const uint32_t* from = in + x / 2;
    for (; x + 1 < x1; x += 2) {
      const uint64_t pixel = *from++;
      const uint64_t pair = pixel | pixel << 32;
      std::memcpy(out + x, &pair, sizeof pair);
    }
    if (x < x1) out[x] = *from;
    return;
  }
  if (whole_columns_ != 0) {
    const int k = whole_columns_;
    int source_x = x0 / k;
    int phase = x0 % k;
    for (int x = x0; x < x1; ++x) {
      out[x] = in[source_x];
      if (++phase == k) phase = 0, ++source_x;
    }
    return;
  }
  for (int x = x0; x < x1; ++x) {
    const int first = columns_.first_tap[x];
    const int count = columns_.tap_count[x];
    if (count == 1) {
      out[x] = in[columns_.index[first]];
      continue;
    }
    Mixer mixer;
    for (int t = first; t < first + count; ++t) {
      mixer.Add(in[columns_.index[t]], columns_.weight[t]);
    }
    out[x] = mixer.Result();
  }
}

void SharpScaler::ComposeRow(int output_row, int x0, int x1, uint32_t* out) {
  const int first = rows_.first_tap[output_row];
  const int count = rows_.tap_count[output_row];
  auto expanded_row = [&](int tap) {
    return &expanded_[static_cast<size_t>(rows_.index[tap]) * output_width_];
  };
  if (count == 1) {
    std::memcpy(out + x0, expanded_row(first) + x0, sizeof(uint32_t) * (x1 - x0));
    return;
  }
  if (count == 2) {
    const uint32_t* a = expanded_row(first);
    const uint32_t* b = expanded_row(first + 1);
    const uint16_t wa = rows_.weight[first];
    const uint16_t wb = rows_.weight[first + 1];
    // Four pixels at a time, the rest one by one.
    int x = x0;
    for (; x + 3 < x1; x += 4) {
      Lanes pa;
      Lanes pb;
      std::memcpy(&pa, a + x, sizeof pa);
      std::memcpy(&pb, b + x, sizeof pb);
      const Lanes mixed = BlendFour(pa, pb, wa, wb);
      std::memcpy(out + x, &mixed, sizeof mixed);
    }
    for (; x < x1; ++x) {
      Mixer mixer;
      mixer.Add(a[x], wa);
      mixer.Add(b[x], wb);
      out[x] = mixer.Result();
    }
    return;
  }
  for (int x = x0; x < x1; ++x) {
    Mixer mixer;
    for (int t = first; t < first + count; ++t) mixer.Add(expanded_row(t)[x], rows_.weight[t]);
    out[x] = mixer.Result();
  }
}

Region SharpScaler::Update(const uint32_t* source, RowSpan source_rows, uint32_t* target,
                           int target_pitch) {
  if (!changed_.Find(source, source_rows)) return {};

  // Nothing outside those columns changed in any row, so each changed row
  // is scaled across that width only, and the output rows that the changed
  // rows reach are composed again there.
  const RowSpan columns = Reach(columns_, changed_.first_column(), changed_.last_column());
  for (const int row : changed_.rows()) ExpandRow(row, source, columns.first, columns.end);
  const RowSpan rows = Reach(rows_, changed_.rows().front(), changed_.rows().back());
  for (int y = rows.first; y < rows.end; ++y) {
    ComposeRow(y, columns.first, columns.end, target + static_cast<size_t>(y) * target_pitch);
  }
  return {columns.first, rows.first, columns.end, rows.end};
}

}  // namespace host
