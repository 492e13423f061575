// The keyboard between the picture and the page's own controls (the text
// layer's buttons, the on-screen keys, the corner buttons, the start and end
// panels). While the picture has the focus (or nothing has), keys are the
// PC's, Tab included; while one of the page's controls has it, keys act on
// that control as anywhere on the web: Enter and Space press it, Tab and
// Shift+Tab move on. Alt+C goes from the picture to the controls, Esc from a
// control back to the picture. input.js asks here where a key goes.
import { $ } from './status.js';

const picture = $('screen');

// The controls Alt+C goes to, in the order Tab takes them.
const kControls = '#text-layer button, #touch-keys button, #keys-button, #fullscreen-button, #menu-button';

export function pictureElement() {
  return picture;
}

export function focusPicture() {
  picture.focus({ preventScroll: true });
}

// True while one of the page's controls has the focus.
export function onPageControl() {
  const element = document.activeElement;
  return element instanceof Element && element !== picture && element !== document.body &&
    element.matches('button, a[href], input, select, textarea, [tabindex]');
}

// Alt+C: the key that takes the focus from the picture to the controls. The
// PC never gets it (no key of the issue needs Alt with a letter).
export function isControlsKey(event) {
  return event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyC';
}

// The first control on the page (not hidden), or false when there is none.
export function focusControls() {
  const first = Array.from(document.querySelectorAll(kControls))
    .find((element) => element.getClientRects().length > 0);
  if (!first) return false;
  first.focus({ preventScroll: true });
  return true;
}
