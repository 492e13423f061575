// Keys and pointer: the PC's keys by position through the program's key
// table (web_key), the pointer over the picture as the PC's mouse.
import { $, status, run, onRunChange } from './status.js';
import { toggleFullscreen } from './fullscreen.js';
import { toLayout } from './picture.js';
import { start, restart } from './session.js';
import { wakeForInput } from './waiting.js';
import { focusControls, focusPicture, isControlsKey, onPageControl } from './focus.js';

const stage = $('stage');

function modifierBits(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
    (event.getModifierState && event.getModifierState('CapsLock') ? 8 : 0) |
    (event.getModifierState && event.getModifierState('NumLock') ? 16 : 0);
}

function isFullscreenToggle(event) {
  return event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter');
}

// A key of the PC by its DOM code going down or up; true when the program's
// key table knows it. The keyboard and the on-screen keys both come here.
export function sendKey(code, modifiers, down, repeat) {
  if (!run.running) return false;
  const known = Module.ccall('web_key', 'number', ['string', 'number', 'number', 'number'],
                             [code, modifiers, down ? 1 : 0, repeat ? 1 : 0]);
  wakeForInput();
  return known !== 0;
}

// Keys pressed on the PC: their release goes to the PC too, wherever the
// focus is by then, so that no key stays down.
const pcKeys = new Set();

function onKey(event) {
  const down = event.type === 'keydown';
  if (isFullscreenToggle(event)) {
    event.preventDefault();
    if (down && !event.repeat) toggleFullscreen();
    return;
  }
  if (status.state === 'start' && down) {
    // Modifier keys alone do not start the issue (Alt+Tab away, say); Tab
    // moves among the start screen's controls, and Enter or Space press the
    // focused one (the start button starts, a link opens).
    if (['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'OS', 'Tab'].includes(event.key)) return;
    if (onPageControl() && (event.key === 'Enter' || event.key === ' ')) return;
    event.preventDefault();
    start();
    return;
  }
  if (run.running && down && isControlsKey(event)) {
    event.preventDefault();
    focusControls();
    return;
  }
  if (onPageControl()) {
    // The key is the control's; Esc goes back to the picture.
    if (!down && pcKeys.delete(event.code)) sendKey(event.code, modifierBits(event), false, false);
    if (down && event.key === 'Escape' && run.running) {
      event.preventDefault();
      focusPicture();
    }
    return;
  }
  if (status.state === 'ended' && down && event.code === 'Enter' && !event.altKey) {
    event.preventDefault();
    restart();
    return;
  }
  if (!run.running) return;
  if (down) {
    pcKeys.add(event.code);
  } else if (!pcKeys.delete(event.code)) {
    return;  // pressed on a control, or before the run
  }
  const known = sendKey(event.code, modifierBits(event), down, event.repeat);
  // The PC's keys are the issue's; the browser's own shortcuts with Ctrl
  // or the system key stay the browser's.
  if (known && !event.ctrlKey && !event.metaKey) event.preventDefault();
}
window.addEventListener('keydown', onKey);
window.addEventListener('keyup', onKey);

// A point of the page's pointer event in device pixels, as the program's
// letterbox counts them.
function pointOf(event) {
  const ratio = window.devicePixelRatio || 1;
  return toLayout(event.clientX * ratio, event.clientY * ratio);
}

function onPointer(event) {
  if (!run.running) return;
  if (event.type === 'pointerdown') focusPicture();
  if (event.pointerType === 'touch') {
    onTouch(event);
  } else {
    if (event.type === 'pointerdown') stage.setPointerCapture(event.pointerId);
    // PointerEvent.buttons: 1 left, 2 right, 4 middle: the driver's bits.
    const point = pointOf(event);
    Module._web_pointer(point.x, point.y, event.buttons & 7);
  }
  event.preventDefault();
  wakeForInput();
}
for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
  stage.addEventListener(type, onPointer);
}

// A finger is no mouse. A tap is a click where the finger landed, made when
// it lifts; then the PC's pointer goes aside, to the screen's bottom right
// corner where its arrow hangs off the picture, so that it does not stand
// over what the reader reads. It goes a little later, once the program has
// read the click where it was. Two fingers are a pinch (the browser zooms
// the page) and a moving finger that the browser takes for a pan is
// cancelled: neither clicks.
const kAsideMs = 400;
const kAside = { x: 639, y: 199 };
const fingers = new Map();  // pointerId: where it landed
let spoiled = false;
let asideTimer = null;

function onTouch(event) {
  if (event.type === 'pointerdown') {
    spoiled = fingers.size > 0;
    fingers.set(event.pointerId, pointOf(event));
  } else if (event.type === 'pointercancel') {
    fingers.delete(event.pointerId);
    spoiled = true;
  } else if (event.type === 'pointerup') {
    const at = fingers.get(event.pointerId);
    fingers.delete(event.pointerId);
    if (!at || spoiled || fingers.size > 0) return;
    // The driver keeps the press until the program has read the buttons.
    Module._web_pointer(at.x, at.y, 1);
    Module._web_pointer(at.x, at.y, 0);
    clearTimeout(asideTimer);
    asideTimer = setTimeout(() => {
      if (!run.running || fingers.size > 0) return;
      Module._web_pointer_at(kAside.x, kAside.y, 0);
      wakeForInput();
    }, kAsideMs);
  }
}
onRunChange(() => {
  pcKeys.clear();
  fingers.clear();
});
stage.addEventListener('contextmenu', (event) => event.preventDefault());
