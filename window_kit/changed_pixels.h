// Which pixels of the monitor's picture changed since the frame a scaler
// took last: the rows, and the columns they span. Both scalers (sharp and
// CRT) compute again only what this finds, so the rule lives here once.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// A run of rows, [first, end).
struct RowSpan {
  int first = 0;
  int end = 0;
  bool empty() const { return first >= end; }
};

// A rectangle of output pixels: columns [x0, x1), rows [y0, y1).
struct Region {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

class ChangedPixels {
 public:
  // Frames of width x height; the next Find takes every row as changed.
  void Configure(int width, int height);
  // The next Find takes every row as changed.
  void MarkAll() { all_changed_ = true; }

  // Compares rows `rows` of `source` (0x00RRGGBB, row-major) with the frame
  // kept, and keeps what differs; every row after Configure or MarkAll.
  // False when nothing changed; else rows(), first_column() and
  // last_column() say what did.
  bool Find(const uint32_t* source, RowSpan rows);
  const std::vector<int>& rows() const { return rows_; }  // rising
  int first_column() const { return first_column_; }
  int last_column() const { return last_column_; }  // inclusive

 private:
  int width_ = 0;
  int height_ = 0;
  bool all_changed_ = true;
  std::vector<int> rows_;
  int first_column_ = 0;
  int last_column_ = -1;
  std::vector<uint32_t> kept_;  // the last frame
};

}  // namespace host
