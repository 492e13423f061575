// The picture: the program sends the rectangles of the monitor that change
// into `source`, the pixels of the monitor's own size (320 x 200 or 720 x
// 400). `enlarged` holds the picture blown up by whole numbers in each
// direction, nearest pixel (done here, straight into the rectangle's place:
// a canvas in between cost more), to at least the size it is shown at, and
// the visible picture, exactly as large as its place in the letterbox in
// device pixels, gets that scaled down smoothly: sharp pixels of even size at
// 4:3. A change redoes only its rectangle. The page does the fit itself
// rather than leaving it to the browser: without a GPU, a canvas that the
// browser has to scale costs more on every frame it shows.
import { $, status } from './status.js';

const screen = $('screen');
// The visible picture is a stack of bands, one canvas each: without a GPU
// the browser copies the whole of a canvas that changed for every frame it
// shows, and the menu's marker changes a strip of 16 rows at the top; in
// bands it copies one eighth. Desynchronized: a band goes to the screen
// without waiting for the page's next frame; without a GPU that costs the
// main thread a third as much on the animated menu.
const kBands = 8;
const bands = Array.from({ length: kBands }, () => {
  const canvas = document.createElement('canvas');
  // The picture is one labelled image (#screen); its bands are no more
  // images for a screen reader.
  canvas.setAttribute('aria-hidden', 'true');
  screen.append(canvas);
  // top and bottom: the band's rows of the visible picture.
  return { canvas, top: 0, bottom: 0,
           context: canvas.getContext('2d', { alpha: false, desynchronized: true }) };
});
// The visible picture's size in device pixels.
const shown = { width: 1, height: 1 };
// The program's picture as it sent it, RGBA, a 32-bit word a pixel.
const source = { width: 320, height: 200, pixels: new Uint32Array(320 * 200) };
// The enlarged rectangle on its way into `enlarged`, in its top left
// corner; kept, and grown when a larger one comes.
let scratch = null;
let scratchWords = null;
const enlarged = document.createElement('canvas');
const enlargedContext = enlarged.getContext('2d', { alpha: false });
let area = { x: 0, y: 0, width: 1, height: 1 };  // device pixels
let scaleX = 1;
let scaleY = 1;
// Room kept free of the picture for the on-screen keys, in CSS pixels: a
// strip at the bottom, or a column on each side.
let reserved = { bottom: 0, side: 0 };
let offsetX = 0;  // device pixels left of the picture's own part of the page

// The CRT look: the same bands, drawn otherwise. Across, the picture is
// enlarged by 1 and the smooth fit spreads each pixel into its neighbours
// (the beam's soft edge); down it stays a block of whole rows per line, so
// that a mask of one column, multiplied over it, darkens the gap between
// two of the PC's lines (scanlines at the picture's own rhythm); and the
// picture at its own size, blurred by the fit, is added faintly over it
// (the phosphor's glow, which fills the gaps of the bright lines). Only
// the rectangle that changed is redrawn, as in the sharp look.
let crt = false;
const mask = document.createElement('canvas');
const maskContext = mask.getContext('2d');
const glow = document.createElement('canvas');
const glowContext = glow.getContext('2d', { alpha: false });
let glowImage = null;  // source.pixels as ImageData, for putImageData
// Below this many device pixels a line there is no room for a gap.
const kScanlineMinRows = 2;
const kGlow = 0.22;

// The mask: for each device row of the picture, how bright the beam is
// there: full in a line's middle, down to about half at its edges.
function drawMask() {
  mask.width = 1;
  mask.height = shown.height;
  const rows = shown.height / source.height;
  const depth = rows < kScanlineMinRows ? 0 : Math.min(0.55, 0.3 * (rows - kScanlineMinRows + 1));
  const image = maskContext.createImageData(1, shown.height);
  for (let y = 0; y < shown.height; y++) {
    const within = (((y + 0.5) / rows) % 1);
    const level = Math.round(255 * (1 - depth * Math.pow(Math.cos(Math.PI * within), 2)));
    image.data.set([level, level, level, 255], y * 4);
  }
  maskContext.putImageData(image, 0, 0);
}

function crtBand(band, x0, x1, y0, y1) {
  const context = band.context;
  const sy = (y0 * source.height) / shown.height;
  const sh = ((y1 - y0) * source.height) / shown.height;
  context.globalCompositeOperation = 'multiply';
  context.imageSmoothingEnabled = false;
  context.drawImage(mask, 0, y0, 1, y1 - y0, x0, y0 - band.top, x1 - x0, y1 - y0);
  context.globalCompositeOperation = 'lighter';
  context.globalAlpha = kGlow;
  context.imageSmoothingEnabled = true;
  context.drawImage(glow, (x0 * source.width) / shown.width, sy,
                    ((x1 - x0) * source.width) / shown.width, sh,
                    x0, y0 - band.top, x1 - x0, y1 - y0);
  context.globalAlpha = 1;
  context.globalCompositeOperation = 'source-over';
}

// The film's picture: one canvas of a fixed 4:3 size, while a film is
// made, that gets each band's changed part as it is drawn (in the look
// that is chosen); null otherwise.
let film = null;

function filmCopy(band, x0, x1, y0, y1) {
  const fx = film.canvas.width / shown.width;
  const fy = film.canvas.height / shown.height;
  film.context.drawImage(band.canvas, x0, y0 - band.top, x1 - x0, y1 - y0,
                         x0 * fx, y0 * fy, (x1 - x0) * fx, (y1 - y0) * fy);
}

// Starts (with the canvas's width) or stops (0) copying the picture into
// a canvas of its own, which it returns.
export function filmCanvas(width) {
  if (!width) {
    film = null;
    return null;
  }
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = Math.round((width * 3) / 4);
  film = { canvas, context: canvas.getContext('2d', { alpha: false }) };
  film.context.imageSmoothingEnabled = true;
  for (const band of bands) filmCopy(band, 0, shown.width, band.top, band.bottom);
  return canvas;
}

// 'sharp' or 'crt'; the picture is redrawn in the new look at once.
export function setLook(name) {
  crt = name === 'crt';
  status.look = crt ? 'crt' : 'sharp';
  layout();
}

export function look() {
  return crt ? 'crt' : 'sharp';
}

// The PC's picture at its own size, opaque, as an ImageData.
export function pictureImage() {
  const words = new Uint32Array(source.pixels);
  for (let i = 0; i < words.length; i++) words[i] |= 0xff000000;
  return new ImageData(new Uint8ClampedArray(words.buffer), source.width, source.height);
}

// Redraws the rectangle of the source's columns left..right-1 and rows
// first..end-1.
function drawRect(left, right, first, end) {
  // Nearest pixel, by whole numbers: each pixel a block of scaleX x scaleY.
  const width = (right - left) * scaleX;
  const height = (end - first) * scaleY;
  if (!scratch || scratch.width < width || scratch.height < height) {
    scratch = new ImageData(Math.max(width, scratch ? scratch.width : 0),
                            Math.max(height, scratch ? scratch.height : 0));
    scratchWords = new Uint32Array(scratch.data.buffer);
  }
  const stride = scratch.width;
  for (let y = first; y < end; y++) {
    const row = (y - first) * scaleY * stride;
    const from = y * source.width;
    let at = row;
    for (let x = left; x < right; x++) {
      const pixel = source.pixels[from + x];
      for (let i = 0; i < scaleX; i++) scratchWords[at++] = pixel;
    }
    for (let i = 1; i < scaleY; i++) scratchWords.copyWithin(row + i * stride, row, row + width);
  }
  enlargedContext.putImageData(scratch, left * scaleX, first * scaleY, 0, 0, width, height);
  if (crt) {
    if (!glowImage || glowImage.width !== source.width || glowImage.height !== source.height ||
        glowImage.data.buffer !== source.pixels.buffer) {
      glowImage = new ImageData(new Uint8ClampedArray(source.pixels.buffer), source.width, source.height);
    }
    if (glow.width !== source.width || glow.height !== source.height) {
      glow.width = source.width;
      glow.height = source.height;
    }
    glowContext.putImageData(glowImage, 0, 0, left, first, right - left, end - first);
  }
  // One pixel more on each side: the smooth fit of a rectangle's edge
  // samples its neighbours.
  const fromY = Math.max(0, first - 1);
  const toY = Math.min(source.height, end + 1);
  const top = Math.floor((fromY * shown.height) / source.height);
  const bottom = Math.ceil((toY * shown.height) / source.height);
  const fromX = Math.max(0, left - 1);
  const toX = Math.min(source.width, right + 1);
  const x0 = Math.floor((fromX * shown.width) / source.width);
  const x1 = Math.ceil((toX * shown.width) / source.width);
  for (const band of bands) {
    const y0 = Math.max(top, band.top);
    const y1 = Math.min(bottom, band.bottom);
    if (y0 >= y1) continue;
    band.context.imageSmoothingEnabled = true;
    band.context.imageSmoothingQuality = 'high';
    band.context.drawImage(enlarged, (x0 * enlarged.width) / shown.width,
                           (y0 * enlarged.height) / shown.height,
                           ((x1 - x0) * enlarged.width) / shown.width,
                           ((y1 - y0) * enlarged.height) / shown.height,
                           x0, y0 - band.top, x1 - x0, y1 - y0);
    if (crt) crtBand(band, x0, x1, y0, y1);
    if (film) filmCopy(band, x0, x1, y0, y1);
  }
  status.framesDrawn++;
}

export function layout() {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round((window.innerWidth - 2 * reserved.side) * ratio));
  const height = Math.max(1, Math.round((window.innerHeight - reserved.bottom) * ratio));
  offsetX = Math.round(reserved.side * ratio);
  if (window.Module && Module.calledRun) {
    Module._web_layout(width, height);
    area = { x: Module._web_area(0), y: Module._web_area(1),
             width: Module._web_area(2), height: Module._web_area(3) };
  } else {
    const w = Math.min(width, Math.round(height * 4 / 3));
    const h = Math.round(w * 3 / 4);
    area = { x: (width - w) >> 1, y: (height - h) >> 1, width: w, height: h };
  }
  area.x += offsetX;
  screen.style.left = `${area.x / ratio}px`;
  screen.style.top = `${area.y / ratio}px`;
  screen.style.width = `${area.width / ratio}px`;
  screen.style.height = `${area.height / ratio}px`;
  shown.width = area.width;
  shown.height = area.height;
  bands.forEach((band, i) => {
    band.top = Math.floor((i * area.height) / kBands);
    band.bottom = Math.floor(((i + 1) * area.height) / kBands);
    const rows = Math.max(1, band.bottom - band.top);
    band.canvas.style.top = `${band.top / ratio}px`;
    band.canvas.style.width = `${area.width / ratio}px`;
    band.canvas.style.height = `${rows / ratio}px`;
    if (band.canvas.width !== area.width || band.canvas.height !== rows) {
      band.canvas.width = area.width;
      band.canvas.height = rows;
    }
  });
  scaleX = crt ? 1 : Math.max(1, Math.ceil(area.width / source.width));
  scaleY = Math.max(1, Math.ceil(area.height / source.height));
  if (enlarged.width !== source.width * scaleX || enlarged.height !== source.height * scaleY) {
    enlarged.width = source.width * scaleX;
    enlarged.height = source.height * scaleY;
  }
  if (crt) drawMask();
  drawRect(0, source.width, 0, source.height);
  for (const listener of layoutListeners) listener(area, ratio);
}

const layoutListeners = [];
// `listener(area, ratio)` after every layout (the picture's place in device
// pixels, and the device pixel ratio).
export function onLayout(listener) {
  layoutListeners.push(listener);
}

// Keeps room for the on-screen keys ({ bottom, side } in CSS pixels), and
// lays the page out again: the keys take their place from it.
export function reserve(room) {
  reserved = room;
  layout();
}

// A point of the page in device pixels as the program's letterbox counts
// them (from the left of the picture's own part of the page).
export function toLayout(x, y) {
  return { x: x - offsetX, y };
}

const presentListeners = [];
// `listener()` after the program has sent a change of the picture.
export function onPresent(listener) {
  presentListeners.push(listener);
}

const sourceListeners = [];
// `listener(width, height)` when the monitor's picture changes its size (the
// video mode changed: 720 x 400 text, 320 x 200 graphics).
export function onSourceChange(listener) {
  sourceListeners.push(listener);
}

// The program's change: the rectangle of columns left..right-1 and rows
// first..end-1 of its picture (width x height), as RGBA bytes.
export function presentRect(pixels, width, height, left, right, first, end) {
  if (source.width !== width || source.height !== height) {
    source.width = width;
    source.height = height;
    source.pixels = new Uint32Array(width * height);
    layout();
    for (const listener of sourceListeners) listener(width, height);
  }
  if (status.intro.shown) status.intro.frames++;
  const columns = right - left;
  const rect = new Uint32Array(pixels.buffer, pixels.byteOffset, columns * (end - first));
  for (let y = first; y < end; y++) {
    const from = (y - first) * columns;
    source.pixels.set(rect.subarray(from, from + columns), y * width + left);
  }
  drawRect(left, right, first, end);
  for (const listener of presentListeners) listener();
}

// Where a point of the mouse driver's range is on the page, in CSS pixels
// (the centre of the device pixel the driver maps it from).
export function driverToClient(x, y) {
  const ratio = window.devicePixelRatio || 1;
  return {
    x: (area.x + (x + 0.5) * area.width / 640) / ratio,
    y: (area.y + (y + 0.5) * area.height / 200) / ratio,
  };
}

window.addEventListener('resize', layout);
// A change of devicePixelRatio (zoom, another monitor) without a resize.
function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
    .addEventListener('change', () => { layout(); watchRatio(); }, { once: true });
}
watchRatio();
