// The text layer beside the canvas, for screen readers: what the screen
// services wrote (a reader's page, the device question, the ANSI screens,
// the credits, error messages) as lines, announced politely as they change;
// on the menu its ten entries as buttons that click their hit boxes. It reads
// the program's text window (web_text_view) once the picture has settled, so
// that a page drawn line by line is read once, whole.
import { $, status, onRunChange } from './status.js';
import { onPresent } from './picture.js';
import { setLineInput } from './touch.js';
import { wakeForInput } from './waiting.js';

const kSettleMs = 150;
const kLongestMs = 1000;
const kClickHoldMs = 150;

const lines = $('screen-lines');
const menu = $('menu-entries');
let pending = null;
let lastView = '';

function showLines(texts) {
  // Line by line, so that the live region announces what changed.
  for (let i = 0; i < texts.length; i++) {
    let line = lines.children[i];
    if (!line) {
      line = document.createElement('p');
      lines.appendChild(line);
    }
    if (line.textContent !== texts[i]) line.textContent = texts[i];
  }
  while (lines.children.length > texts.length) lines.lastChild.remove();
}

// A left click in the middle of an entry's hit box, as the mouse would make
// it: pressed for a few of the menu's frames, then let go.
function clickEntry(x, y) {
  Module._web_pointer_at(x, y, 1);
  wakeForInput();
  setTimeout(() => { Module._web_pointer_at(x, y, 0); wakeForInput(); }, kClickHoldMs);
}

function buildMenu() {
  if (menu.children.length > 0) return;
  const text = Module.UTF8ToString(Module._web_menu_entries());
  for (const row of text.split('\n')) {
    const match = /^(\d+) (\d+) (\d+) (.*)$/.exec(row);
    if (!match) continue;
    const [, xFirst, yFirst, yLast, title] = match;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = title;
    // The driver counts two units a pixel column; the middle row of the box
    // keeps clear of the two rows where neighbouring boxes overlap.
    const x = Number(xFirst) * 2 + 40;
    const y = (Number(yFirst) + Number(yLast)) >> 1;
    button.addEventListener('click', () => clickEntry(x, y));
    menu.appendChild(button);
  }
}

// A row as a screen reader should have it: the code page's drawing
// characters (lines, blocks, shades and dots, what the ANSI screens are
// drawn with) are no words to read out, and runs of blanks are one.
const kDrawing = /[\u2500-\u25ff\u2219\u00b7]/g;
function readable(row) {
  return row.replace(kDrawing, ' ').replace(/\s+/g, ' ').trim();
}

export function updateTextLayer() {
  if (pending !== null) clearTimeout(pending);
  pending = null;
  if (!Module.calledRun) return;
  const view = status.intro.shown ? 'intro' : Module.UTF8ToString(Module._web_text_view());
  if (`${status.state} ${view}` === lastView) return;
  lastView = `${status.state} ${view}`;
  if (view === 'intro') {
    menu.hidden = true;
    showLines(['The intro is playing: any key or a tap ends it.']);
    return;
  }
  const rows = view.split('\n');
  const words = rows[0].split(' ');
  setLineInput(words.includes('line'));
  const onMenu = words.includes('picture') && status.state === 'running';
  if (onMenu) buildMenu();
  menu.hidden = !onMenu;
  // The menu is a picture: a line says so, and is read out on the way back
  // from an entry.
  showLines(onMenu ? ['The menu: its ten entries follow as buttons.']
    : rows.slice(1).map(readable).filter((row) => row !== ''));
}

// After the picture has been still for kSettleMs, or kLongestMs after the
// first change (the menu's marker never rests).
let firstChangeMs = 0;
let lastChangeMs = 0;
function settled() {
  const now = performance.now();
  if (now - lastChangeMs < kSettleMs && now - firstChangeMs < kLongestMs) {
    pending = setTimeout(settled, kSettleMs - (now - lastChangeMs));
    return;
  }
  updateTextLayer();
}
function soon() {
  lastChangeMs = performance.now();
  if (pending !== null) return;
  firstChangeMs = lastChangeMs;
  pending = setTimeout(settled, kSettleMs);
}
onPresent(soon);
onRunChange(soon);
