// The text layer beside the canvas, for screen readers: what the screen
// services wrote (a reader's page, the device question, the ANSI screens,
// the credits, error messages) as paragraphs and lines, announced politely
// as they change; on the menu its ten entries as buttons that click their hit
// boxes. It reads the program's text window (web_text_view) once the picture
// has settled, so that a page drawn line by line is read once, whole.
import { $, status, onRunChange } from './status.js';
import { onPresent } from './picture.js';
import { setLineInput } from './touch.js';
import { wakeForInput } from './waiting.js';
import { focusPicture } from './focus.js';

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

// The rows as a screen reader should have them. The code page's drawing
// characters are no words to read out: lines, blocks and shades part what
// they stand between (the gallery's credits stand in columns side by side,
// each its own line), dots and small squares are blanks, and runs of blanks
// are one. In the graphics mode the rows are a page of an article, wrapped
// by hand: its rows join into paragraphs, which a blank row or a heading (a
// row set in by three blanks or more: a title, a centred line, the
// ratings) ends, so that a sentence is read as one. In the text mode each
// row is read as it stands.
const kParting = /[\u2500-\u259f]+/g;
const kBlank = /[\u25a0-\u25ff\u2219\u00b7]/g;

function words(text) {
  return text.replace(/\s+/g, ' ').trim();
}

function textModeLines(rows) {
  const lines = [];
  for (const row of rows) {
    for (const part of row.replace(kBlank, ' ').replace(kParting, '   ').split(/\s{3,}/)) {
      if (words(part) !== '') lines.push(words(part));
    }
  }
  return lines;
}

function paragraphs(rows) {
  const found = [];
  let open = false;  // the last paragraph goes on with the next row
  for (const raw of rows) {
    const row = raw.replace(kBlank, ' ').replace(kParting, ' ');
    const text = words(row);
    if (text === '') {
      open = false;
    } else if (row.length - row.trimStart().length >= 3) {
      found.push(text);
      open = false;
    } else if (open) {
      found[found.length - 1] += ` ${text}`;
    } else {
      found.push(text);
      open = true;
    }
  }
  return found;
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
  const flags = rows[0].split(' ');
  setLineInput(flags.includes('line'));
  const onMenu = flags.includes('picture') && status.state === 'running';
  if (onMenu) buildMenu();
  menu.hidden = !onMenu;
  // The menu is a picture: a line says so, and is read out on the way back
  // from an entry.
  if (!onMenu && menu.contains(document.activeElement)) focusPicture();
  const graphics = flags[0] === 'graphics';
  showLines(onMenu ? ['The menu: its ten entries follow as buttons.']
    : (graphics ? paragraphs(rows.slice(1)) : textModeLines(rows.slice(1))));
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
