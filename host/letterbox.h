// Where the monitor's picture sits in the window: the largest 4:3 area that
// fits, centred, with black bars on the other sides. Pure geometry, in
// drawable pixels (which a HiDPI window has more of than window points).
#pragma once

namespace host {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The 4:3 area of a VGA monitor's picture inside a drawable of this size.
Rect MonitorArea(int drawable_width, int drawable_height);

// A drawable pixel to the mouse driver's units: x 0..639 and y 0..199 across
// the picture (also in text mode: the driver keeps its 640 x 200 range).
// Points on the bars give the nearest edge.
struct DriverPoint {
  int x = 0;
  int y = 0;
};
DriverPoint ToDriverUnits(double drawable_x, double drawable_y, const Rect& area);

// The default window: the largest whole multiple of 320 x 240 that leaves a
// margin on a desktop of this usable size; at least 1.
int DefaultWindowScale(int usable_width, int usable_height);

}  // namespace host
