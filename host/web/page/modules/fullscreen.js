// Full screen. In full screen the keyboard lock (where the browser has it)
// keeps Esc for the issue: holding Esc down leaves full screen instead.
import { $, status } from './status.js';
import { layout } from './picture.js';

export function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  }
}

document.addEventListener('fullscreenchange', () => {
  status.fullscreen = Boolean(document.fullscreenElement);
  if (navigator.keyboard && navigator.keyboard.lock) {
    if (status.fullscreen) {
      navigator.keyboard.lock(['Escape']).catch(() => {});
    } else {
      navigator.keyboard.unlock();
    }
  }
  layout();
});
$('fullscreen-button').addEventListener('click', (event) => {
  event.currentTarget.blur();
  toggleFullscreen();
});
