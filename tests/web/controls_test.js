// The page's menu behind the corner button, in Debian's chromium: opened
// and closed by keyboard without a key reaching the PC, the screenshot (a
// PNG of the PC's own size), the film (WebM), mute and volume on the
// output's gain, kept for the next visit, and the CRT look, which changes
// the picture and not the program's trace.
//
//   node tests/web/controls_test.js SITE_DIR
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test, after } = require('node:test');
const browser = require('./browser');
const { until, onMenu } = require('./touch_reading');
const { checkPage } = require('./axe_check');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: controls_test.js SITE_DIR');
  process.exit(2);
}

let server;
after(() => { if (server) server.close(); });
async function site() {
  if (!server) server = await browser.serve(siteDir);
  return server;
}

async function startIssue(context) {
  const opened = await browser.openPage(context, `${(await site()).url}?trace=1`);
  await opened.page.keyboard.press('Enter');
  await until(opened.page, 'the menu', onMenu);
  return opened;
}

const menuState = (page) => page.evaluate(() => ({
  expanded: document.getElementById('menu-button').getAttribute('aria-expanded'),
  listShown: document.getElementById('menu-list').getClientRects().length > 0,
  focus: document.activeElement.id,
}));

// How many pairs of neighbouring rows of the middle band are alike: in
// the sharp look each of the PC's lines is several equal rows, in the CRT
// look the rows of a line differ by the scanline's shading.
const equalRowShare = (page) => page.evaluate(() => {
  const canvas = document.querySelectorAll('#screen canvas')[4];
  const { width, height } = canvas;
  const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  let equal = 0;
  for (let y = 1; y < height; y++) {
    let same = true;
    for (let i = 0; i < width * 4 && same; i++) same = data[y * width * 4 + i] === data[(y - 1) * width * 4 + i];
    if (same) equal++;
  }
  return equal / (height - 1);
});

// The Welcome opened, its page turned and left: the same keys at the same
// times of the run's clock in both looks.
const kWalk = browser.parseScript('at 6000 key Enter\nat 8000 key Down\nat 9500 key Esc\n');

async function walkTrace(page) {
  await browser.playScript(page, kWalk);
  await browser.untilRunMs(page, 11500);
  return browser.comparableTrace(await page.evaluate(() => window.tessaron.status.trace));
}

test('the menu by keyboard; the CRT look changes the picture, not the trace', async () => {
  const sharp = await browser.launch();
  let sharpTrace;
  try {
    const { page, problems } = await startIssue(sharp.context);
    sharpTrace = await walkTrace(page);
    assert.deepEqual(problems, []);
  } finally {
    await sharp.close();
  }

  const desktop = await browser.launch();
  try {
    const { page, problems } = await startIssue(desktop.context);
    // Closed, the menu covers nothing.
    assert.deepEqual(await menuState(page), { expanded: 'false', listShown: false, focus: 'screen' });
    await page.keyboard.press('Alt+KeyC');
    for (let i = 0; i < 20 && (await menuState(page)).focus !== 'menu-button'; i++) {
      await page.keyboard.press('Tab');
    }
    assert.equal((await menuState(page)).focus, 'menu-button');
    await page.keyboard.press('Enter');
    assert.deepEqual(await menuState(page), { expanded: 'true', listShown: true, focus: 'shot-button' });
    // Esc closes it onto its button, Space opens it again.
    await page.keyboard.press('Escape');
    assert.deepEqual(await menuState(page), { expanded: 'false', listShown: false, focus: 'menu-button' });
    await page.keyboard.press('Space');
    assert.equal((await menuState(page)).expanded, 'true');
    // The arrows walk the items, round from the first to the last.
    await page.keyboard.press('ArrowUp');
    assert.equal((await menuState(page)).focus, 'menu-keys');
    for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowDown');
    assert.equal((await menuState(page)).focus, 'look-button');

    const sharpShare = await equalRowShare(page);
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => window.tessaron.status.look), 'crt');
    assert.equal(await page.getAttribute('#look-button', 'aria-pressed'), 'true');
    const crtShare = await equalRowShare(page);
    assert.ok(sharpShare > 0.5 && crtShare < 0.1, `rows alike: sharp ${sharpShare}, CRT ${crtShare}`);
    assert.equal(await page.evaluate(() => localStorage.getItem('tessaron.look')), 'crt');

    // Esc twice: the menu closes, then the picture has the keys again.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.deepEqual(await menuState(page), { expanded: 'false', listShown: false, focus: 'screen' });
    assert.ok(await browser.runMs(page) < 6000, 'the menu was done with before the walk');
    assert.deepEqual(await walkTrace(page), sharpTrace, 'the same trace in the CRT look');
    assert.ok(sharpTrace.some((line) => line.startsWith('key ')), 'the walk\'s keys are in it');
    assert.deepEqual(problems, []);
  } finally {
    await desktop.close();
  }
});

// The width and height in a PNG's header.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'a PNG');
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

test('the screenshot, the film, mute and volume by pointer, kept for the next visit', async () => {
  const desktop = await browser.launch({ width: 1000, height: 800 });
  try {
    const { page, problems } = await startIssue(desktop.context);
    await page.click('#menu-button');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#shot-button')]);
    assert.match(download.suggestedFilename(), /^tessaron-\d{4}\.png$/);
    const bytes = fs.readFileSync(await download.path());
    assert.deepEqual(pngSize(bytes), { width: 320, height: 200 }, 'the menu\'s picture at its own size');
    assert.equal((await menuState(page)).expanded, 'false', 'the menu closes after the screenshot');
    // The picture in the PNG is the PC's: decoded by the browser, its
    // pixels are those the program sent.
    const same = await page.evaluate(async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const shot = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const picture = window.tessaron.pictureImage().data;
      let differ = 0;
      for (let i = 0; i < shot.length; i++) if (shot[i] !== picture[i]) differ++;
      return differ / shot.length;
    }, bytes.toString('base64'));
    assert.ok(same < 0.02, `the screenshot differs from the picture in ${same * 100} % (the marker moves)`);

    // The music plays; mute sets the output's gain to 0, the volume to its share.
    await until(page, 'the music', () => window.tessaron.status.audio.peak > 0.01);
    await page.click('#menu-button');
    await page.click('#mute-button');
    assert.equal(await page.evaluate(() => window.tessaron.outputGain()), 0);
    assert.equal(await page.getAttribute('#mute-button', 'aria-pressed'), 'true');
    await page.evaluate(() => {
      const input = document.getElementById('volume-input');
      input.value = '40';
      input.dispatchEvent(new Event('input'));
    });
    assert.ok(Math.abs(await page.evaluate(() => window.tessaron.outputGain()) - 0.4) < 1e-6);
    assert.equal(await page.getAttribute('#mute-button', 'aria-pressed'), 'false');
    await page.click('#mute-button');
    assert.equal(await page.evaluate(() => window.tessaron.outputGain()), 0);
    // No click on the menu reached the PC.
    const trace = await page.evaluate(() => window.tessaron.status.trace);
    assert.ok(!trace.some((line) => /^\d+ (key|click) /.test(line)), 'nothing reached the PC');
    assert.deepEqual(problems, []);

    // A film of about two seconds: a WebM file with the picture and the
    // music. (The menu is still open: mute and the volume leave it so.)
    assert.equal((await menuState(page)).expanded, 'true');
    // Open, the menu is what a screen reader expects: axe-core finds
    // nothing serious in it.
    const serious = (await checkPage(page)).filter((found) => ['serious', 'critical'].includes(found.impact));
    assert.deepEqual(serious, []);
    await page.click('#film-button');
    assert.equal(await page.evaluate(() => window.tessaron.status.film.recording), true);
    assert.equal((await menuState(page)).expanded, 'false', 'the menu closes as the film starts');
    await page.waitForTimeout(2000);
    await page.click('#menu-button');
    assert.equal(await page.getAttribute('#film-button', 'aria-pressed'), 'true');
    const [film] = await Promise.all([page.waitForEvent('download'), page.click('#film-button')]);
    assert.match(film.suggestedFilename(), /^tessaron-\d{4}\.webm$/);
    const filmBytes = fs.readFileSync(await film.path());
    assert.deepEqual([...filmBytes.subarray(0, 4)], [0x1a, 0x45, 0xdf, 0xa3], 'a WebM (EBML) file');
    const filmInfo = await page.evaluate(() => window.tessaron.status.film);
    assert.match(filmInfo.type, /^video\/webm;codecs=vp[89],opus$/);
    assert.ok(filmBytes.length > 10000, `the film has ${filmBytes.length} bytes`);

    // The next visit is muted from its start, with the volume kept.
    const again = await browser.openPage(desktop.context, (await site()).url);
    assert.equal(await again.page.evaluate(() => window.tessaron.outputGain()), 0);
    assert.equal(await again.page.inputValue('#volume-input'), '40');
    // In the gallery the PC shows text: the screenshot is 720 x 400.
    await again.page.click('#start-button');
    await until(again.page, 'the menu', onMenu);
    for (let i = 0; i < 6; i++) await again.page.keyboard.press('ArrowDown');
    await again.page.keyboard.press('Enter');
    await until(again.page, 'the gallery in text mode', () => window.tessaron.pictureImage().width === 720);
    await again.page.click('#menu-button');
    const [second] = await Promise.all([again.page.waitForEvent('download'), again.page.click('#shot-button')]);
    assert.notEqual(second.suggestedFilename(), download.suggestedFilename(), 'a new name each time');
    assert.deepEqual(pngSize(fs.readFileSync(await second.path())), { width: 720, height: 400 });
  } finally {
    await desktop.close();
  }
});
