// Every reader's screen, in Debian's chromium: a phone and a tablet read
// the issue by touch alone, through the on-screen keys; a screen reader
// finds the text and the menu in the accessibility tree; and after one
// visit the issue starts and plays with the server gone.
//
//   node tests/web/readers_test.js SITE_DIR ARTIFACT_DIR
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, after } = require('node:test');
const browser = require('./browser');
const { menuLabels } = require('./content_text');
const { until, onMenu, checkGeometry, tapEntry, tapKey, readWelcomeByTouch, startByTap, textLines,
        welcomeFirst, welcomeSecond } = require('./touch_reading');

const [siteDir, artifactDir] = process.argv.slice(2);
if (!siteDir || !artifactDir) {
  console.error('usage: readers_test.js SITE_DIR ARTIFACT_DIR');
  process.exit(2);
}
fs.mkdirSync(artifactDir, { recursive: true });

let server;
after(() => { if (server) server.close(); });
async function site() {
  if (!server) server = await browser.serve(siteDir);
  return server;
}

test('a phone, by touch alone: every kind of entry, and out through the credits', async () => {
  const phone = await browser.launch({ width: 390, height: 844, deviceScaleFactor: 3,
                                       hasTouch: true, isMobile: true });
  try {
    const { page, problems } = await browser.openPage(phone.context, (await site()).url);
    await startByTap(page);
    await checkGeometry(page, 'the phone');
    await page.screenshot({ path: path.join(artifactDir, 'phone-menu.png') });
    await readWelcomeByTouch(page);

    // The gallery: three screens, each left with a key.
    await tapEntry(page, 'ANSI Gallery');
    for (let screen = 0; screen < 3; screen++) {
      await page.waitForTimeout(2500);
      assert.notEqual((await page.evaluate(() => window.tessaron.screenText())).trim(), '',
                      `the gallery's screen ${screen + 1} is shown`);
      if (screen === 0) {
        await page.screenshot({ path: path.join(artifactDir, 'phone-gallery.png') });
        // The text layer has the screen's words, not its drawing characters.
        await until(page, 'the gallery\'s words in the text layer', () =>
          Array.from(document.querySelectorAll('#screen-lines p'))
            .some((p) => /[a-z]{4} [a-z]{4}/i.test(p.textContent)));
        const lines = await textLines(page);
        assert.ok(!lines.some((line) => /[\u2500-\u25ff]/.test(line)), JSON.stringify(lines));
      }
      await tapKey(page, 'Enter');
    }
    await until(page, 'back on the menu after the gallery', onMenu);

    // The intro, ended by a key.
    await tapEntry(page, 'Intro');
    await until(page, 'the intro', () => window.tessaron.status.intro.shown);
    await page.waitForTimeout(1500);
    await tapKey(page, 'Enter');
    await until(page, 'back on the menu after the intro', onMenu);

    await tapKey(page, 'Escape');
    await until(page, 'the end', () => window.tessaron.status.state === 'ended');
    assert.match(await page.evaluate(() => window.tessaron.screenText()),
                 /Tessaron #7 - brought to you by Halcyon Dusk!/);
    assert.deepEqual(problems, []);
  } finally {
    await phone.close();
  }
});

test('a phone without the card: the device question answered with the on-screen keys', async () => {
  const phone = await browser.launch({ width: 390, height: 844, deviceScaleFactor: 3,
                                       hasTouch: true, isMobile: true });
  try {
    const { page } = await browser.openPage(phone.context, `${(await site()).url}?soundblaster=0&trace=1`);
    await page.tap('#start-button');
    await until(page, 'the keys for the line',
                () => document.getElementById('touch-keys').classList.contains('line'));
    const shown = await page.evaluate(() => Array.from(document.querySelectorAll('#touch-keys button'))
      .filter((button) => button.offsetParent !== null).map((button) => button.textContent));
    assert.deepEqual(shown.sort(), ['1', '2', 'Enter']);
    await page.screenshot({ path: path.join(artifactDir, 'phone-device-question.png') });
    await tapKey(page, 'Digit2');
    await tapKey(page, 'Enter');
    await until(page, 'the silent menu', onMenu);
    assert.equal(await page.evaluate(() => document.getElementById('touch-keys').classList.contains('line')),
                 false, 'the arrows and Esc are back');
    const trace = await page.evaluate(() => window.tessaron.status.trace);
    assert.ok(trace.some((line) => / input "2"$/.test(line)), 'the program read the line "2"');
  } finally {
    await phone.close();
  }
});

test('a tablet in landscape: the keys beside the picture', async () => {
  const tablet = await browser.launch({ width: 1180, height: 820, deviceScaleFactor: 2,
                                        hasTouch: true, isMobile: true });
  try {
    const { page, problems } = await browser.openPage(tablet.context, (await site()).url);
    await startByTap(page);
    const { picture, keys } = await checkGeometry(page, 'the tablet');
    assert.ok(keys.every((key) => key.right <= picture.left || key.left >= picture.right),
              'the keys are beside the picture');
    await page.screenshot({ path: path.join(artifactDir, 'tablet-menu.png') });
    await readWelcomeByTouch(page);
    // Turned upright: the keys go below the picture.
    await page.setViewportSize({ width: 820, height: 1180 });
    await page.waitForTimeout(300);
    const upright = await checkGeometry(page, 'the tablet upright');
    assert.ok(upright.keys.every((key) => key.top >= upright.picture.bottom),
              'the keys are below the picture');
    assert.deepEqual(problems, []);
  } finally {
    await tablet.close();
  }
});

// The accessibility tree as chromium gives it to screen readers.
async function accessibleNodes(page) {
  const client = await page.context().newCDPSession(page);
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  await client.detach();
  return nodes.filter((node) => !node.ignored)
    .map((node) => ({ role: node.role && node.role.value, name: (node.name && node.name.value) || '' }));
}

async function untilAccessible(page, what, predicate, timeoutMs = 15000) {
  const giveUp = Date.now() + timeoutMs;
  for (;;) {
    const nodes = await accessibleNodes(page);
    if (predicate(nodes)) return nodes;
    if (Date.now() > giveUp) assert.fail(`${what}: not in the accessibility tree`);
    await page.waitForTimeout(100);
  }
}

test('a screen reader finds the menu\'s entries and the pages\' text', async () => {
  const desktop = await browser.launch();
  try {
    const { page } = await browser.openPage(desktop.context, (await site()).url);
    await page.keyboard.press('Enter');
    const labels = menuLabels();
    let nodes = await untilAccessible(page, 'the menu\'s ten buttons', (found) =>
      labels.every((label) => found.some((node) => node.role === 'button' && node.name === label)));
    assert.ok(nodes.some((node) => node.role === 'image' && /screen/.test(node.name)),
              'the canvas is an image with a label');
    // A button clicks its entry's hit box: the Welcome opens.
    await page.evaluate(() => {
      Array.from(document.querySelectorAll('#menu-entries button'))
        .find((button) => button.textContent === 'Welcome').click();
    });
    nodes = await untilAccessible(page, 'the Welcome\'s first lines',
                                  (found) => found.some((node) => node.name === welcomeFirst));
    assert.ok(!nodes.some((node) => node.role === 'button' && node.name === 'Welcome'),
              'no menu while an article is read');
    const live = await page.getAttribute('#screen-lines', 'aria-live');
    assert.equal(live, 'polite');
    await page.keyboard.press('ArrowDown');
    await untilAccessible(page, 'the next page\'s lines',
                          (found) => found.some((node) => node.name === welcomeSecond));
  } finally {
    await desktop.close();
  }
});

test('offline after one visit: the start screen and a run with music', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-offline-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  const own = await browser.serve(copy);
  const desktop = await browser.launch();
  try {
    const { page } = await browser.openPage(desktop.context, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    own.close();
    await page.waitForTimeout(300);
    await assert.rejects(fetch(own.url), 'the server is gone');
    await page.reload();
    await until(page, 'the start screen offline', () => window.tessaron &&
                window.tessaron.status.state === 'start');
    await page.click('#start-button');
    const heard = await until(page, 'music offline', () => {
      const s = window.tessaron.status;
      return s.audio.frames > 44100 && s.audio.peak > 0.01 ? s : null;
    });
    assert.equal(heard.audio.way, 'worklet');
  } finally {
    await desktop.close();
    own.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
