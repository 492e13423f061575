/*
 * Compares a frame with a kept copy of the last one, records which rows changed and the columns
 * they span, and copies the changes into the kept copy so the next Find compares against this
 * frame.
 */
#include "window_kit/changed_pixels.h"

#include <algorithm>
#include <cstring>

namespace host {

void ChangedPixels::Configure(int width, int height) {
  width_ = width;
  height_ = height;
  kept_.assign(static_cast<size_t>(width) * height, 0);
  all_changed_ = true;
}

bool ChangedPixels::Find(const uint32_t* source, RowSpan rows) {
  if (all_changed_) rows = {0, height_};
  rows.first = std::max(rows.first, 0);
  rows.end = std::min(rows.end, height_);
  const size_t row_bytes = sizeof(uint32_t) * width_;
  rows_.clear();
  // Inverted start, so the min and max over the changed rows give their column span.
  first_column_ = width_;
  last_column_ = -1;
  for (int row = rows.first; row < rows.end; ++row) {
    const uint32_t* in = source + static_cast<size_t>(row) * width_;
    uint32_t* kept = &kept_[static_cast<size_t>(row) * width_];
    int first = 0;
    int last = width_ - 1;
    if (!all_changed_) {
      // An equal row must be skipped here, because the two scans below stop only at a differing
      // pixel.
      if (std::memcmp(in, kept, row_bytes) == 0) continue;
      while (in[first] == kept[first]) ++first;
      while (in[last] == kept[last]) --last;
    }
    std::memcpy(kept + first, in + first, sizeof(uint32_t) * (last - first + 1));
    rows_.push_back(row);
    first_column_ = std::min(first_column_, first);
    last_column_ = std::max(last_column_, last);
  }
  all_changed_ = false;
  return !rows_.empty();
}

}  // namespace host
