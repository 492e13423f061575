#include "host/window_kit/sharp_scaler.h"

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
  previous_.assign(static_cast<size_t>(source_width) * source_height, 0);
  expanded_.assign(static_cast<size_t>(source_height) * output_width, 0);
  output_.assign(static_cast<size_t>(output_width) * output_height, 0);
  all_dirty_ = true;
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

void SharpScaler::ComposeRow(int output_row, int x0, int x1) {
  const int first = rows_.first_tap[output_row];
  const int count = rows_.tap_count[output_row];
  uint32_t* out = &output_[static_cast<size_t>(output_row) * output_width_];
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
    const uint32_t wa = rows_.weight[first];
    const uint32_t wb = rows_.weight[first + 1];
    // Two pixels at a time, as the Mixer does one: each colour's weighted
    // sum stays within its own 16 bits, so the same sums come out.
    constexpr uint64_t kRedBlue = 0x00FF00FF00FF00FFull;
    constexpr uint64_t kGreen = 0x0000FF000000FF00ull;
    int x = x0;
    for (; x + 1 < x1; x += 2) {
      uint64_t pa = 0;
      uint64_t pb = 0;
      std::memcpy(&pa, a + x, sizeof pa);
      std::memcpy(&pb, b + x, sizeof pb);
      const uint64_t red_blue = (pa & kRedBlue) * wa + (pb & kRedBlue) * wb;
      const uint64_t green = (pa & kGreen) * wa + (pb & kGreen) * wb;
      const uint64_t mixed = ((red_blue >> 8) & kRedBlue) | ((green >> 8) & kGreen);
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

Region SharpScaler::Update(const uint32_t* source, RowSpan source_rows) {
  if (all_dirty_) source_rows = {0, source_height_};
  source_rows.first = std::max(source_rows.first, 0);
  source_rows.end = std::min(source_rows.end, source_height_);
  const size_t row_bytes = sizeof(uint32_t) * source_width_;

  // The source pixels that changed: rows, and the columns they span.
  dirty_rows_.clear();
  int first_column = source_width_;
  int last_column = -1;
  for (int row = source_rows.first; row < source_rows.end; ++row) {
    const uint32_t* in = source + static_cast<size_t>(row) * source_width_;
    uint32_t* kept = &previous_[static_cast<size_t>(row) * source_width_];
    int first = 0;
    int last = source_width_ - 1;
    if (!all_dirty_) {
      if (std::memcmp(in, kept, row_bytes) == 0) continue;
      while (in[first] == kept[first]) ++first;
      while (in[last] == kept[last]) --last;
    }
    std::memcpy(kept + first, in + first, sizeof(uint32_t) * (last - first + 1));
    dirty_rows_.push_back(row);
    first_column = std::min(first_column, first);
    last_column = std::max(last_column, last);
  }
  all_dirty_ = false;
  if (dirty_rows_.empty()) return {};

  // Nothing outside those columns changed in any row, so each changed row
  // is scaled across that width only, and the output rows that the changed
  // rows reach are composed again there.
  const RowSpan columns = Reach(columns_, first_column, last_column);
  for (const int row : dirty_rows_) ExpandRow(row, source, columns.first, columns.end);
  const RowSpan rows = Reach(rows_, dirty_rows_.front(), dirty_rows_.back());
  for (int y = rows.first; y < rows.end; ++y) ComposeRow(y, columns.first, columns.end);
  return {columns.first, rows.first, columns.end, rows.end};
}

}  // namespace host
