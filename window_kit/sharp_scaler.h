// Sharp scaling of the monitor's picture to the size it has in the window.
//
// Each window pixel takes the colours of the screen pixels it covers, in
// proportion to the area covered: the same as a nearest-neighbour upscale by
// a large integer factor followed by a smooth fit. At a whole ratio every
// screen pixel becomes an exact block; at any other ratio the pixels keep
// one width and only the window pixel on a boundary between two of them is
// a blend, so nothing blurs and no column is wider than its neighbours.
//
// Only the part that differs from the previous frame is scaled again, so a
// moving arrow costs a small rectangle, not the whole window.
#pragma once

#include <cstdint>
#include <vector>

#include "window_kit/changed_pixels.h"

namespace host {

class SharpScaler {
 public:
  // A source of source_width x source_height shown at output_width x
  // output_height. The next Update scales every row.
  void Configure(int source_width, int source_height, int output_width, int output_height);

  // Takes a new source frame (0x00RRGGBB, row-major, the configured size) in
  // which only `source_rows` can differ from the last one (every row after
  // Configure), and scales what changed. Returns the output pixels that
  // changed.
  Region Update(const uint32_t* source, RowSpan source_rows) {
    return Update(source, source_rows, output_.data(), output_width_);
  }
  // The same, composed into `target` (a row every `target_pitch` pixels)
  // rather than into pixels(): the window's own pixels, which spares a copy
  // of the whole picture per frame. What is not composed again is taken to
  // be in `target` still: after anything else drew there, ScaleAll first.
  Region Update(const uint32_t* source, RowSpan source_rows, uint32_t* target, int target_pitch);
  // The next Update scales and composes every row.
  void ScaleAll() { changed_.MarkAll(); }

  int source_width() const { return source_width_; }
  int source_height() const { return source_height_; }
  int output_width() const { return output_width_; }
  int output_height() const { return output_height_; }
  const std::vector<uint32_t>& pixels() const { return output_; }

 private:
  // The source pixels that one output pixel covers along one axis, with
  // weights out of 256.
  struct Taps {
    std::vector<int> first_tap;  // per output index, into index/weight
    std::vector<int> tap_count;
    std::vector<int> lowest;   // per output index, its first and last
    std::vector<int> highest;  // source index, both rising
    std::vector<int> index;
    std::vector<uint16_t> weight;
  };
  static Taps MakeTaps(int source_size, int output_size);
  // The output indices whose taps reach source indices first..last.
  static RowSpan Reach(const Taps& taps, int first, int last);

  void ExpandRow(int source_row, const uint32_t* source, int x0, int x1);
  void ComposeRow(int output_row, int x0, int x1, uint32_t* out);

  int source_width_ = 0;
  int source_height_ = 0;
  int output_width_ = 0;
  int output_height_ = 0;
  int whole_columns_ = 0;  // output columns per source column, if whole
  Taps columns_;
  Taps rows_;
  ChangedPixels changed_;
  std::vector<uint32_t> expanded_;  // each source row scaled across
  std::vector<uint32_t> output_;
};

}  // namespace host
