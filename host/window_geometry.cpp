#include "host/window_geometry.h"

#include <algorithm>
#include <cmath>

#include "pc/mouse.h"

namespace host {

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
  const int by_height = usable_height * 9 / 10 / 240;
  return std::max(1, std::min(by_width, by_height));
}

}  // namespace host
