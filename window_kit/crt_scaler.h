// The monitor's picture as a CRT of the time showed it: each of the
// picture's lines a bright band with a darker gap to the next (scanlines at
// the picture's own line rhythm, 200 or 400 to the screen's height), the
// pixels along a line softly spread into each other, and a little glow left
// in the gaps. The same interface as the sharp scaler, and the same economy:
// only the rows and columns that changed are computed again.
//
// Each output row blends the two source lines around it with weights that
// add up to less than a whole away from a line's centre (the gap); each
// output column blends the two source pixels around it in proportion (the
// spread). Both passes are two-tap blends, so the look costs about what the
// sharp picture costs.
#pragma once

#include <cstdint>
#include <vector>

#include "window_kit/sharp_scaler.h"

namespace host {

class CrtScaler {
 public:
  void Configure(int source_width, int source_height, int output_width, int output_height);
  Region Update(const uint32_t* source, RowSpan source_rows) {
    return Update(source, source_rows, output_.data(), output_width_);
  }
  Region Update(const uint32_t* source, RowSpan source_rows, uint32_t* target, int target_pitch);
  void ScaleAll() { changed_.MarkAll(); }

  int source_width() const { return source_width_; }
  int source_height() const { return source_height_; }
  int output_width() const { return output_width_; }
  int output_height() const { return output_height_; }
  const std::vector<uint32_t>& pixels() const { return output_; }

  // Two source indices per output index and their weights out of 256 (for
  // the tests: a row's weights add up to 256 at a line's centre, less in
  // the gaps; a column's always to 256).
  struct Taps {
    std::vector<int> first;   // per output index, the source index before it
    std::vector<int> second;  // and after it (the same at the edges)
    std::vector<uint16_t> first_weight;
    std::vector<uint16_t> second_weight;
  };
  const Taps& row_taps() const { return rows_; }
  const Taps& column_taps() const { return columns_; }

 private:
  // Columns: a linear blend. Rows: the same blend darkened by the scanline.
  static Taps MakeTaps(int source_size, int output_size, bool scanlines);
  // The output indices whose taps reach source indices first..last.
  static RowSpan Reach(const Taps& taps, int first, int last);
  void ExpandRow(int source_row, const uint32_t* source, int x0, int x1);
  void ComposeRow(int output_row, int x0, int x1, uint32_t* out);

  int source_width_ = 0;
  int source_height_ = 0;
  int output_width_ = 0;
  int output_height_ = 0;
  Taps columns_;
  std::vector<uint16_t> first_lane_weights_;  // the columns' weights, per lane
  std::vector<uint16_t> second_lane_weights_;
  Taps rows_;
  ChangedPixels changed_;
  std::vector<uint32_t> expanded_;
  std::vector<uint32_t> output_;
};

}  // namespace host
