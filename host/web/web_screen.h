// What the page shows: the VGA monitor's picture, sent to the page's canvas
// only when something visible changed, and then only the rows that did and,
// within them, the columns whose pixels differ from what was sent, at
// most at the display's rate (host/monitor.h, as in the window). The page
// scales it (page/modules/picture.js).
#pragma once

#include <cstdint>
#include <vector>

#include "host/monitor.h"
#include "intro/src/frame.h"
#include "pc/machine.h"
#include "pc/scanout.h"

namespace host {

class WebScreen {
 public:
  // Sends what the monitor shows at `now_us` (host clock) if it changed and
  // a frame is due.
  void Update(const pc::Machine& machine, uint64_t now_us);

  // How long until Update has something to do if nothing else happens: a
  // frame held back by the display's rate, or the next blink of the text
  // mode. At most `limit_us`.
  uint64_t IdleTimeUs(const pc::Machine& machine, uint64_t now_us, uint64_t limit_us) const {
    return monitor_.IdleTimeUs(machine, now_us, limit_us);
  }

  // A frame of the intro, in the VGA's 320 x 200 shape; the monitor's
  // picture is sent whole again at the next Update.
  void ShowIntro(const intro::Frame& frame, const intro::Palette& palette);

 private:
  // Sends what differs within the rows; false when nothing did.
  bool Send(int width, int height, int first_row, int end_row);

  Monitor monitor_;
  pc::Frame frame_;
  std::vector<uint8_t> rgba_;
  // The picture as the page has it (frame_'s pixels), `sent_width_` wide.
  std::vector<uint32_t> sent_;
  int sent_width_ = 0;
};

}  // namespace host
