/*
 * Fits a 4:3 picture into the drawable and maps drawable pixels onto that picture in the mouse
 * driver's units.
 */
#include "host/letterbox.h"

#include <algorithm>
#include <cmath>

#include "pc/mouse.h"

namespace host {

Rect MonitorArea(int drawable_width, int drawable_height) {
  Rect area;
  // Compared in long so large sizes cannot overflow. For 1920 x 1080, 5760 >= 4320, so the area is
  // 1440 x 1080 at x 240, y 0.
  if (static_cast<long>(drawable_width) * 3 >= static_cast<long>(drawable_height) * 4) {
    area.height = drawable_height;
    area.width = static_cast<int>(std::lround(drawable_height * 4.0 / 3.0));
  } else {
    area.width = drawable_width;
    area.height = static_cast<int>(std::lround(drawable_width * 3.0 / 4.0));
  }
  // At least 1, so ToDriverUnits never divides by zero for an empty drawable.
  area.width = std::max(area.width, 1);
  area.height = std::max(area.height, 1);
  area.x = (drawable_width - area.width) / 2;
  area.y = (drawable_height - area.height) / 2;
  return area;
}

DriverPoint ToDriverUnits(double drawable_x, double drawable_y, const Rect& area) {
  // The driver unit under the pixel's centre.
  const double x = (drawable_x + 0.5 - area.x) * (pc::kMouseMaxX + 1) / area.width;
  const double y = (drawable_y + 0.5 - area.y) * (pc::kMouseMaxY + 1) / area.height;
  return {std::clamp(static_cast<int>(std::floor(x)), 0, pc::kMouseMaxX),
          std::clamp(static_cast<int>(std::floor(y)), 0, pc::kMouseMaxY)};
}

int DefaultWindowScale(int usable_width, int usable_height) {
  // A tenth of the desktop stays free for the window's frame and the panels.
  const int by_width = usable_width * 9 / 10 / 320;
  // For 1920 x 1080, 1728 / 320 = 5 and 972 / 240 = 4, so the scale is 4.
  const int by_height = usable_height * 9 / 10 / 240;
  return std::max(1, std::min(by_width, by_height));
}

}  // namespace host
