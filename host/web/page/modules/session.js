// The start screen and the end of a run: the gesture that starts the issue
// (and lets the page make sound), and the offer to start again.
import { $, options, status, setRunning, showLoadingMessage } from './status.js';
import { startAudio } from './sound.js';
import { focusPicture } from './focus.js';
import { keepForOffline } from './offline.js';

const stage = $('stage');
let startWaiter = null;
let restartWaiter = null;

export function start() {
  if (!startWaiter) return;
  const resolve = startWaiter;
  startWaiter = null;
  const rate = startAudio();
  $('start').hidden = true;
  $('end').hidden = true;
  stage.classList.add('running');
  status.state = 'running';
  status.startedAtMs = performance.now();
  status.trace = [];
  status.exitStatus = null;
  status.endMessage = '';
  status.audio.frames = 0;
  status.audio.peak = 0;
  status.runs++;
  setRunning(true);
  // The keys are the PC's from the start; Alt+C reaches the page's buttons.
  focusPicture();
  const soundBlaster = options.soundBlaster === null ? rate > 0 : options.soundBlaster;
  resolve(rate * 4 + (options.trace ? 2 : 0) + (soundBlaster ? 1 : 0));
}

export function restart() {
  if (!restartWaiter) return;
  const resolve = restartWaiter;
  restartWaiter = null;
  resolve();
}

export function awaitStart() {
  return new Promise((resolve) => {
    startWaiter = resolve;
    if (status.runs > 0) { start(); return; }  // "start again" was the gesture
    $('loading').hidden = true;
    $('start').hidden = false;
    status.state = 'start';
    if (status.loadedMs === null) status.loadedMs = performance.now();
    $('start-button').focus();
    keepForOffline();
  });
}

export function awaitRestart(exitStatus, message) {
  setRunning(false);
  stage.classList.remove('running');
  status.state = 'ended';
  status.exitStatus = exitStatus;
  status.endMessage = message;
  $('end-text').textContent = endText(exitStatus, message);
  $('end').hidden = false;
  $('again-button').focus({ preventScroll: true });
  return new Promise((resolve) => { restartWaiter = resolve; });
}

// What the end bar says: an orderly end, or the run-time error that ended
// the program with its number and what it means, as the program wrote it on
// the screen ("Runtime error 106: invalid numeric format.").
function endText(exitStatus, message) {
  if (message) return `The issue was stopped: ${message}.`;
  if (exitStatus === 0) return 'The issue has ended.';
  const screen = Module.UTF8ToString(Module._web_screen_text());
  const said = new RegExp(`Runtime error ${exitStatus}: ([^\\n]*?)\\.? *\\n`).exec(screen);
  return said
    ? `The issue stopped with run-time error ${exitStatus}: ${said[1]}.`
    : `The issue stopped with run-time error ${exitStatus}.`;
}

export function failed(text) {
  status.state = 'failed';
  showLoadingMessage(text);
}

$('start-button').addEventListener('click', start);
$('start').addEventListener('pointerdown', (event) => {
  // Anywhere but on a link (the licence notes) or the button itself.
  if (!event.target.closest('a, button')) start();
});
$('again-button').addEventListener('click', restart);
