// The page's address and the reader's place: #rumours/2 opens that page after
// the start (the program walks there as a reader would), and while the
// reader reads, the address follows them without adding to the history, so
// that the address bar is always a link to where they are.
import { status } from './status.js';

// What the tests read: the problem said, and each address taken with the
// page's clock.
status.address = { problem: '', place: null, changes: [] };

// The fragment without its '#', as the page was opened or reloaded.
export function startAddress() {
  const fragment = location.hash.slice(1);
  try {
    return decodeURIComponent(fragment);
  } catch {
    return fragment;  // not percent-encoded as it should be: no address either
  }
}

export function placeChanged(address) {
  status.address.place = address;
  status.address.changes.push({ address, atMs: performance.now() });
  const bare = location.pathname + location.search;
  history.replaceState(history.state, '', address ? `${bare}#${address}` : bare);
}

// One line under the screen for a while: why the issue starts at its title
// screen and not at the address's page.
let note = null;
let noteTimer = 0;
export function addressProblem(message) {
  status.address.problem = message;
  if (!note) {
    note = document.createElement('p');
    note.id = 'address-note';
    note.setAttribute('role', 'status');
    Object.assign(note.style, {
      position: 'fixed', left: '0', right: '0', bottom: '0', margin: '0', padding: '0.4em 1em',
      background: '#140028', color: '#f0f0f0', font: '14px/1.4 monospace', textAlign: 'center',
      zIndex: '10',
    });
    document.body.appendChild(note);
  }
  note.textContent = `This address opens no page: ${message}.`;
  note.hidden = false;
  clearTimeout(noteTimer);
  noteTimer = setTimeout(() => { note.hidden = true; }, 10000);
}
