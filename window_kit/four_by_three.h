// Where a VGA monitor's picture sits in a window: the largest 4:3 area that
// fits, centred, with black bars on the other sides (320 x 200 shown as the
// monitor showed it, pixels taller than wide). Pure geometry, in drawable
// pixels (which a HiDPI window has more of than window points); the
// magazine's window, its page and the intro's window place it alike.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The 4:3 area of a VGA monitor's picture inside a drawable of this size.
inline Rect MonitorArea(int drawable_width, int drawable_height) {
  Rect area;
  if (int64_t{drawable_width} * 3 >= int64_t{drawable_height} * 4) {
    area.height = drawable_height;
    area.width = static_cast<int>(std::lround(drawable_height * 4.0 / 3.0));
  } else {
    area.width = drawable_width;
    area.height = static_cast<int>(std::lround(drawable_width * 3.0 / 4.0));
  }
  area.width = std::max(area.width, 1);
  area.height = std::max(area.height, 1);
  area.x = (drawable_width - area.width) / 2;
  area.y = (drawable_height - area.height) / 2;
  return area;
}

}  // namespace host
