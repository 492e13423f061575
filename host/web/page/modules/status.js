// What the page's modules share: the options of the address, the status the
// tests and the benchmark read (window.tessaron.status), and the run's flag.

export const $ = (id) => document.getElementById(id);

const params = new URLSearchParams(location.search);

function flag(name) {
  const value = params.get(name);
  if (value === null) return null;
  return !(value === '0' || value === 'false' || value === 'no');
}

export const options = {
  soundBlaster: flag('soundblaster'),  // null: present when there is audio
  trace: flag('trace') === true,
};

export const status = {
  state: 'loading',        // loading, start, running, ended, failed
  loadedMs: null,          // page load to the start screen
  startedAtMs: null,       // the gesture, on the page's clock
  trace: [],
  exitStatus: null,
  endMessage: '',
  runs: 0,
  framesDrawn: 0,
  audio: { way: 'none', rate: 0, frames: 0, peak: 0, followMs: null, firstSoundMs: null, gain: 1 },
  fullscreen: false,
  film: { recording: false, name: null, bytes: 0, type: '' },
  look: 'sharp',           // the picture's look: sharp or crt
  intro: { shown: false, runs: 0, frames: 0, shownAtMs: null, lastMs: null },
};

// True while a run of the program takes the keys and the pointer.
export const run = { running: false };
const runListeners = [];
export function onRunChange(listener) {
  runListeners.push(listener);
}
export function setRunning(running) {
  run.running = running;
  for (const listener of runListeners) listener(running);
}

export function showLoadingMessage(text) {
  $('loading-text').textContent = text;
  $('loading').hidden = false;
  $('start').hidden = true;
}
