// The window's geometry as the hosts need it beyond the window kit: where a
// drawable pixel falls on the monitor's picture in the mouse driver's units
// (the window and the page), and the window's default size. Where the
// picture sits (the 4:3 area, MonitorArea) is the window kit's
// (window_kit/four_by_three.h), shared with the intro's window.
#pragma once

#include "window_kit/four_by_three.h"

namespace host {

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
