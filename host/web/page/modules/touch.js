// The keys a phone lacks: Up, Down, Enter and Esc on the screen, in the
// letterbox beside the picture (below it in portrait, on both sides in
// landscape), or 1, 2 and Enter while the device question waits for a line,
// or Enter and Esc while the gallery waits for any key. They press the PC's
// keys through the same path as the keyboard, so the program cannot tell
// them apart. They come up when the page is used by touch; a key of a real
// keyboard puts them away, and the corner toggle brings them back or puts
// them away.
import { $, run, onRunChange } from './status.js';
import { onLayout, onSourceChange, reserve } from './picture.js';
import { sendKey } from './input.js';
import { onPageControl } from './focus.js';

// The smallest comfortable target for a finger is 48 CSS pixels; the
// strip and the columns leave a margin around the buttons.
const kStrip = 72;
const kColumn = 80;
const kTapHoldMs = 60;

const panel = $('touch-keys');
const toggle = $('keys-button');
let wanted = matchMedia('(pointer: coarse)').matches;
let lineInput = false;
let textMode = false;

function place() {
  const width = window.innerWidth;
  const height = window.innerHeight;
  const portrait = height * 4 > width * 3;
  panel.classList.toggle('portrait', portrait);
  panel.classList.toggle('landscape', !portrait);
  if (!wanted || !run.running) {
    panel.hidden = true;
    reserve({ bottom: 0, side: 0 });
    return;
  }
  panel.hidden = false;
  if (portrait) {
    // The letterbox below the picture, or a strip kept for the keys.
    const free = (height - (width * 3) / 4) / 2;
    reserve({ bottom: free >= kStrip ? 0 : kStrip, side: 0 });
  } else {
    const free = (width - (height * 4) / 3) / 2;
    reserve({ bottom: 0, side: free >= kColumn ? 0 : kColumn });
  }
}

// Lays the keys into the room beside the picture once the picture has its
// place.
onLayout((area, ratio) => {
  if (panel.hidden) return;
  const top = (area.y + area.height) / ratio;
  if (panel.classList.contains('portrait')) {
    panel.style.setProperty('--room', `${Math.max(kStrip, window.innerHeight - top)}px`);
  } else {
    panel.style.setProperty('--room', `${Math.max(kColumn, area.x / ratio)}px`);
  }
});

function press(button, down) {
  if (button.classList.contains('down') === down) return;
  button.classList.toggle('down', down);
  sendKey(button.dataset.code, 0, down, false);
}

for (const button of panel.querySelectorAll('button')) {
  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    button.setPointerCapture(event.pointerId);
    press(button, true);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    button.addEventListener(type, () => press(button, false));
  }
  // Pressed without a pointer (a screen reader, the keyboard): down, then up.
  button.addEventListener('click', (event) => {
    if (event.detail !== 0) return;
    press(button, true);
    setTimeout(() => press(button, false), kTapHoldMs);
  });
}
panel.addEventListener('contextmenu', (event) => event.preventDefault());

// The first touch shows them (a touch on the toggle is the toggle's).
window.addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'touch' && !wanted && !toggle.contains(event.target)) {
    wanted = true;
    place();
  }
}, true);

// A real keyboard's key for the PC puts them away (not one that moves
// among the page's controls or presses one).
window.addEventListener('keydown', (event) => {
  if (wanted && event.isTrusted && !event.altKey && !onPageControl()) {
    wanted = false;
    place();
  }
}, true);

toggle.addEventListener('click', (event) => {
  // Clicked, the keys are the PC's again; pressed by keyboard, the focus
  // stays on it.
  if (event.detail !== 0) event.currentTarget.blur();
  wanted = !wanted;
  place();
});

// Which keys the program reads now. The device question waits for a line:
// 1, 2 and Enter. In the text mode otherwise the program reads keys only in
// the gallery, where any key shows the next screen: there Enter and Esc,
// since Up and Down are extended keys, whose second half (the scan code)
// the next wait takes as a key of its own and skips a screen, and after the
// last screen the menu reads as a letter that ends the issue. On a real
// keyboard that is how the PC behaved; an on-screen key does not lead a
// finger into it.
function chooseKeys() {
  panel.classList.toggle('line', lineInput);
  panel.classList.toggle('anykey', textMode && !lineInput);
}

export function setLineInput(waiting) {
  if (waiting === lineInput) return;
  lineInput = waiting;
  chooseKeys();
}

// The monitor's picture is 720 x 400 in the text mode, 320 x 200 in mode 13h.
onSourceChange((width) => {
  textMode = width === 720;
  chooseKeys();
});

export function touchKeysShown() {
  return !panel.hidden;
}

window.addEventListener('resize', place);
// Shown and put away with the run.
onRunChange(place);
