// The corner buttons (the on-screen keys on the left, full screen and the
// page's menu under it on the right) sit in the top corners of the window:
// in the letterbox when it has room for them above the picture or beside
// it, and fainter over the picture where it has none (a window of the
// picture's own shape).
import { $ } from './status.js';
import { onLayout } from './picture.js';

// The buttons are 44 CSS pixels, 4 from the window's edges and from each
// other: each needs this much room down from the top, and beside.
const kRoom = 52;
const buttons = [[$('keys-button'), kRoom], [$('fullscreen-button'), kRoom],
                 [$('menu-button'), 2 * kRoom]];

onLayout((area, ratio) => {
  const above = area.y / ratio;
  const beside = Math.min(area.x, window.innerWidth * ratio - area.x - area.width) / ratio;
  for (const [button, down] of buttons) button.classList.toggle('over', above < down && beside < kRoom);
});
