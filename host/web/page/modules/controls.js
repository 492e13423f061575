// The page's menu behind the corner button below full screen: a screenshot
// of the PC's own picture, mute and volume, the look (sharp or CRT), full
// screen and the on-screen keys. A disclosure: the button says whether the
// list is open (aria-expanded); closed, the list takes no room and covers
// nothing. Its keys are its own only while the focus is in it: Enter and
// Space press, Up and Down (or Tab) move between the items, Esc closes it
// and goes back to the button. The settings are kept in localStorage.
import { $, status } from './status.js';
import { setLook, look, pictureImage, filmCanvas } from './picture.js';
import { setVolume, musicStream } from './sound.js';
import { toggleFullscreen } from './fullscreen.js';
import { focusPicture } from './focus.js';

const button = $('menu-button');
const list = $('menu-list');
const shotButton = $('shot-button');
const muteButton = $('mute-button');
const volumeInput = $('volume-input');
const lookButton = $('look-button');

function load(name, fallback) {
  try {
    const value = localStorage.getItem(`tessaron.${name}`);
    return value === null ? fallback : value;
  } catch (error) {
    return fallback;  // storage refused (a private window, a policy)
  }
}

function save(name, value) {
  try {
    localStorage.setItem(`tessaron.${name}`, String(value));
  } catch (error) {
    // not kept; the setting still holds for this visit
  }
}

const settings = {
  muted: load('muted', '0') === '1',
  volume: Math.min(100, Math.max(0, Number(load('volume', '100')) || 0)),
};

function applySound() {
  setVolume(settings.muted ? 0 : settings.volume / 100);
  muteButton.setAttribute('aria-pressed', String(settings.muted));
  volumeInput.value = String(settings.volume);
  volumeInput.setAttribute('aria-valuetext', `${settings.volume} %`);
}

function applyLook() {
  const crt = look() === 'crt';
  lookButton.setAttribute('aria-pressed', String(crt));
}

setLook(load('look', 'sharp') === 'crt' ? 'crt' : 'sharp');
applyLook();
applySound();

function items() {
  return Array.from(list.querySelectorAll('button, input')).filter((item) => !item.hidden);
}

export function menuOpen() {
  return button.getAttribute('aria-expanded') === 'true';
}

function openMenu() {
  button.setAttribute('aria-expanded', 'true');
  list.hidden = false;
}

// Closed, the focus goes back to the button when it was in the list, or to
// the picture after an item's action (so the keys are the PC's again).
function closeMenu(focus) {
  if (!menuOpen()) return;
  const inside = list.contains(document.activeElement);
  button.setAttribute('aria-expanded', 'false');
  list.hidden = true;
  if (focus === 'picture') focusPicture();
  else if (inside) button.focus({ preventScroll: true });
}

button.addEventListener('click', () => {
  if (menuOpen()) {
    closeMenu('button');
  } else {
    openMenu();
    items()[0].focus({ preventScroll: true });
  }
});

// Esc and the arrows inside the menu; they go no further (the page's own
// Esc would take the focus to the picture).
function onMenuKey(event) {
  if (event.key === 'Escape' && menuOpen()) {
    event.preventDefault();
    event.stopPropagation();
    closeMenu('button');
    return;
  }
  if (!list.contains(event.target)) return;
  if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    const all = items();
    const at = all.indexOf(event.target);
    const step = event.key === 'ArrowDown' ? 1 : -1;
    all[(at + step + all.length) % all.length].focus({ preventScroll: true });
    event.preventDefault();
    event.stopPropagation();
  }
}
button.addEventListener('keydown', onMenuKey);
list.addEventListener('keydown', onMenuKey);

// A press or a tap outside the menu closes it.
document.addEventListener('pointerdown', (event) => {
  if (menuOpen() && !button.contains(event.target) && !list.contains(event.target)) closeMenu();
}, true);
// The focus leaving the menu by Tab closes it too.
list.addEventListener('focusout', (event) => {
  if (event.relatedTarget && !list.contains(event.relatedTarget) && event.relatedTarget !== button) {
    closeMenu();
  }
});

// The captures' number: kept, so that a second visit names its files on.
function nextName(extension) {
  const number = (Number(load('shots', '0')) || 0) + 1;
  save('shots', number);
  return `tessaron-${String(number).padStart(4, '0')}.${extension}`;
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The PC's picture at its own size (320 x 200, 720 x 400), as a PNG.
export function screenshot() {
  const image = pictureImage();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  canvas.getContext('2d').putImageData(image, 0, 0);
  const name = nextName('png');
  return new Promise((resolve) => {
    canvas.toBlob((blob) => {
      download(blob, name);
      resolve(name);
    }, 'image/png');
  });
}

shotButton.addEventListener('click', () => {
  closeMenu('picture');
  screenshot();
});

muteButton.addEventListener('click', () => {
  settings.muted = !settings.muted;
  save('muted', settings.muted ? '1' : '0');
  applySound();
});

volumeInput.addEventListener('input', () => {
  settings.volume = Number(volumeInput.value);
  settings.muted = false;
  save('volume', settings.volume);
  save('muted', '0');
  applySound();
});

lookButton.addEventListener('click', () => {
  setLook(look() === 'crt' ? 'sharp' : 'crt');
  save('look', look());
  applyLook();
});

$('menu-fullscreen').addEventListener('click', () => {
  closeMenu('picture');
  toggleFullscreen();
});

$('menu-keys').addEventListener('click', () => {
  closeMenu('picture');
  $('keys-button').click();
});

// The film: the picture (in the chosen look, 960 x 720) and the music
// through the browser's MediaRecorder, WebM where the browser makes it
// (VP9 or VP8 with Opus), else what it makes. Where it has no recorder the
// item is not offered.
const filmButton = $('film-button');
const kFilmWidth = 960;
const kFilmTypes = ['video/webm;codecs=vp9,opus', 'video/webm;codecs=vp8,opus', 'video/webm',
                    'video/mp4'];
let recorder = null;

const canFilm = typeof MediaRecorder !== 'undefined' &&
  typeof HTMLCanvasElement.prototype.captureStream === 'function';
filmButton.hidden = !canFilm;

function startFilm() {
  const canvas = filmCanvas(kFilmWidth);
  const stream = canvas.captureStream(50);
  const music = musicStream();
  if (music) for (const track of music.getAudioTracks()) stream.addTrack(track);
  const mimeType = kFilmTypes.find((type) => MediaRecorder.isTypeSupported(type)) || '';
  const chunks = [];
  recorder = new MediaRecorder(stream, mimeType ? { mimeType } : {});
  recorder.ondataavailable = (event) => { if (event.data.size > 0) chunks.push(event.data); };
  recorder.onstop = () => {
    for (const track of stream.getVideoTracks()) track.stop();
    const type = recorder.mimeType || mimeType || 'video/webm';
    const blob = new Blob(chunks, { type });
    const name = nextName(type.includes('mp4') ? 'mp4' : 'webm');
    status.film = { recording: false, name, bytes: blob.size, type };
    recorder = null;
    download(blob, name);
  };
  recorder.start(1000);
  status.film = { recording: true, name: null, bytes: 0, type: mimeType };
  filmButton.setAttribute('aria-pressed', 'true');
}

function stopFilm() {
  filmCanvas(0);
  filmButton.setAttribute('aria-pressed', 'false');
  recorder.stop();
}

filmButton.addEventListener('click', () => {
  if (recorder) stopFilm();
  else startFilm();
  closeMenu('picture');
});
