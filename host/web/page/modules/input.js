// Keys and pointer: the PC's keys by position through the program's key
// table (web_key), the pointer over the picture as the PC's mouse.
import { $, status, run } from './status.js';
import { toggleFullscreen } from './fullscreen.js';
import { toLayout } from './picture.js';
import { start, restart } from './session.js';
import { wakeForInput } from './waiting.js';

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

function onKey(event) {
  if (status.state === 'start' && event.type === 'keydown') {
    // Modifier keys alone do not start the issue (Alt+Tab away, say).
    if (!['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'OS'].includes(event.key)) {
      event.preventDefault();
      start();
    }
    return;
  }
  if (status.state === 'ended' && event.type === 'keydown' && event.code === 'Enter' &&
      !event.altKey) {
    event.preventDefault();
    restart();
    return;
  }
  if (isFullscreenToggle(event)) {
    event.preventDefault();
    if (event.type === 'keydown' && !event.repeat) toggleFullscreen();
    return;
  }
  if (!run.running) return;
  const known = sendKey(event.code, modifierBits(event), event.type === 'keydown', event.repeat);
  // The PC's keys are the issue's; the browser's own shortcuts with Ctrl
  // or the system key stay the browser's.
  if (known && !event.ctrlKey && !event.metaKey) event.preventDefault();
}
window.addEventListener('keydown', onKey);
window.addEventListener('keyup', onKey);

function onPointer(event) {
  if (!run.running) return;
  if (event.type === 'pointerdown') stage.setPointerCapture(event.pointerId);
  const ratio = window.devicePixelRatio || 1;
  // PointerEvent.buttons: 1 left, 2 right, 4 middle: the driver's bits.
  const point = toLayout(event.clientX * ratio, event.clientY * ratio);
  Module._web_pointer(point.x, point.y, event.buttons & 7);
  event.preventDefault();
  wakeForInput();
}
for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
  stage.addEventListener(type, onPointer);
}
stage.addEventListener('contextmenu', (event) => event.preventDefault());
