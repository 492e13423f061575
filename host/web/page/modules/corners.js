// The two corner buttons (the on-screen keys, full screen) sit in the top
// corners of the window: in the letterbox when it has room for them above
// the picture or beside it, and fainter over the picture where it has none
// (a window of the picture's own shape).
import { $ } from './status.js';
import { onLayout } from './picture.js';

// The buttons are 44 CSS pixels, 4 from the window's edges.
const kRoom = 52;
const buttons = [$('keys-button'), $('fullscreen-button'), $('menu-button')];

onLayout((area, ratio) => {
  const above = area.y / ratio;
  const beside = Math.min(area.x, window.innerWidth * ratio - area.x - area.width) / ratio;
  const over = above < kRoom && beside < kRoom;
  for (const button of buttons) button.classList.toggle('over', over);
});
