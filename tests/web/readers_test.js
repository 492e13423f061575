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
const siteServer = require('./site_server');
const { articlePageLines, menuLabels } = require('./content_text');
const { until, onMenu, shownKeys, checkGeometry, tapEntry, tapKey, readWelcomeByTouch, startByTap,
        textLines, untilLines, welcomeFirst, welcomeSecond } = require('./touch_reading');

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

    // The gallery: three screens, each left with an on-screen key. While it
    // waits for any key the keys are Enter and Esc (Down, an extended key,
    // would skip a screen, and after the last one end the issue).
    await tapEntry(page, 'ANSI Gallery');
    for (let screen = 1; screen <= 3; screen++) {
      await untilLines(page, `the gallery's screen ${screen}`,
                       ['ansi 1/3 for tessaron #7', 'ansi 2/3', 'end of the gallery'][screen - 1]);
      assert.deepEqual(await shownKeys(page), ['Enter', 'Esc'], 'the keys for any key');
      if (screen === 1) {
        await page.screenshot({ path: path.join(artifactDir, 'phone-gallery.png') });
        // The text layer has the screen's words, not its drawing characters.
        const lines = await textLines(page);
        assert.ok(!lines.some((line) => /[\u2500-\u25ff]/.test(line)), JSON.stringify(lines));
      }
      if (screen === 2) {
        // The credits' two columns are two lines.
        const lines = await textLines(page);
        assert.ok(lines.includes('chrome serpent .............. tinfoil') &&
                  lines.includes('logo & font ......... kiln'), JSON.stringify(lines));
      }
      await tapKey(page, screen === 3 ? 'Escape' : 'Enter');
    }
    await until(page, 'back on the menu after the gallery', onMenu);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.tessaron.status.state), 'running',
                 'the issue goes on after the gallery');
    assert.deepEqual(await shownKeys(page), ['Down', 'Enter', 'Esc', 'Up']);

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
    // The end bar speaks to a reader, and the keys have gone with the run.
    assert.equal(await page.textContent('#end-text'), 'The issue has ended.');
    assert.equal(await page.isVisible('#again-button'), true);
    assert.deepEqual(await shownKeys(page), []);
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

// A desktop with no touch screen: no on-screen key, however tall the window,
// until the corner button asks for them; then they lie beside the picture
// and the corner button puts them away again.
test('desktops with tall windows: no on-screen keys over the picture', async () => {
  for (const [width, height] of [[1280, 1024], [1000, 800]]) {
    const desktop = await browser.launch({ width, height });
    try {
      const { page, problems } = await browser.openPage(desktop.context, (await site()).url);
      await page.click('#start-button');
      await until(page, 'the menu', onMenu);
      assert.deepEqual(await shownKeys(page), [], `${width} x ${height}: no keys without a touch`);
      const corner = await page.evaluate(() => document.getElementById('keys-button').getBoundingClientRect().width);
      assert.ok(corner >= 44, `the corner button is ${corner} px`);
      if (width === 1280) {
        // Greetings, the lowest entry, takes its click.
        const point = await page.evaluate(() => {
          const row = Module.UTF8ToString(Module._web_menu_entries()).split('\n')
            .find((line) => line.endsWith(' Greetings')).split(' ').map(Number);
          return window.tessaron.driverToClient(row[0] * 2 + 40, (row[1] + row[2]) >> 1);
        });
        await page.mouse.click(point.x, point.y);
        await untilLines(page, 'the Greetings', articlePageLines('greetings.txt', 1)[0]);
        await page.keyboard.press('Escape');
        await until(page, 'back on the menu', onMenu);
      }
      await page.click('#keys-button');
      await checkGeometry(page, `${width} x ${height}, asked for`);
      await page.click('#keys-button');
      assert.deepEqual(await shownKeys(page), [], 'the corner button puts them away');
      assert.deepEqual(problems, []);
    } finally {
      await desktop.close();
    }
  }
});

test('a phone upright: the corner button puts the keys away and brings them back', async () => {
  const phone = await browser.launch({ width: 390, height: 844, deviceScaleFactor: 3,
                                       hasTouch: true, isMobile: true });
  try {
    const { page } = await browser.openPage(phone.context, (await site()).url);
    await startByTap(page);
    const corner = await page.evaluate(() => {
      const box = document.getElementById('keys-button').getBoundingClientRect();
      const picture = document.getElementById('screen').getBoundingClientRect();
      return { width: box.width, height: box.height, overPicture: box.bottom > picture.top,
               opacity: Number(getComputedStyle(document.getElementById('keys-button')).opacity) };
    });
    assert.ok(corner.width >= 44 && corner.height >= 44, JSON.stringify(corner));
    assert.ok(!corner.overPicture && corner.opacity >= 0.8, JSON.stringify(corner));
    assert.equal((await shownKeys(page)).length, 4);
    await page.tap('#keys-button');
    assert.deepEqual(await shownKeys(page), [], 'put away');
    await page.tap('#keys-button');
    assert.equal((await shownKeys(page)).length, 4, 'brought back');
    // Two fingers may zoom the picture: the page does not forbid it.
    const zoom = await page.evaluate(() => [getComputedStyle(document.getElementById('stage')).touchAction,
                                            document.querySelector('meta[name=viewport]').content]);
    assert.ok(/manipulation|pinch-zoom/.test(zoom[0]) && !/user-scalable=no|maximum-scale=1\b/.test(zoom[1]),
              JSON.stringify(zoom));
  } finally {
    await phone.close();
  }
});

// The last position the program read from the mouse (driver units).
function lastMouseRead(trace) {
  const reads = trace.filter((line) => / mouse 3 \d+ \d+ \d+ -> /.test(line));
  const words = reads[reads.length - 1].split(' -> ')[1].split(' ').map(Number);
  return { x: words[2], y: words[3] };
}

test('after a tap the PC\'s pointer leaves what the reader reads', async () => {
  const phone = await browser.launch({ width: 390, height: 844, deviceScaleFactor: 3,
                                       hasTouch: true, isMobile: true });
  try {
    const { page } = await browser.openPage(phone.context, `${(await site()).url}?trace=1`);
    await startByTap(page);
    const box = await page.evaluate(() => Module.UTF8ToString(Module._web_menu_entries())
      .split('\n')[0].split(' ').map(Number));
    await tapEntry(page, 'Welcome');
    await untilLines(page, 'the Welcome', welcomeFirst);
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(artifactDir, 'phone-welcome-after-tap.png') });
    await tapKey(page, 'Escape');
    await until(page, 'back on the menu', onMenu);
    await page.waitForTimeout(300);
    const trace = await page.evaluate(() => window.tessaron.status.trace);
    // The click was read on the entry (the Welcome opened), and the pointer
    // has gone aside since: no longer on the entry's rows.
    const pointer = lastMouseRead(trace);
    assert.ok(pointer.y < box[1] || pointer.y > box[2], `the pointer is at ${JSON.stringify(pointer)}`);
  } finally {
    await phone.close();
  }
});

test('by keyboard alone: the page\'s buttons, and the picture\'s keys', async () => {
  const desktop = await browser.launch({ width: 1000, height: 800 });
  try {
    const { page, problems } = await browser.openPage(desktop.context, `${(await site()).url}?trace=1`);
    await page.keyboard.press('Enter');
    await until(page, 'the menu', onMenu);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the picture has the keys');
    // Alt+C: the menu's entries as buttons; Tab moves on, Enter presses.
    await page.keyboard.press('Alt+KeyC');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Welcome');
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(ring, 'none', 'a visible focus ring');
    await page.screenshot({ path: path.join(artifactDir, 'keyboard-buttons.png') });
    for (let i = 0; i < 6; i++) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'ANSI Gallery');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await untilLines(page, 'the gallery (not the Welcome)', 'ansi 1/3 for tessaron #7');
    let trace = await page.evaluate(() => window.tessaron.status.trace);
    assert.ok(!trace.some((line) => /^\d+ key /.test(line)), 'no key reached the PC');
    // Back on the picture, keys are the PC's, Tab among them.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Tab');
    await untilLines(page, 'the gallery\'s second screen', 'ansi 2/3');
    // From a control, Esc comes back to the picture.
    await page.keyboard.press('Alt+KeyC');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-button');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await until(page, 'back on the menu', onMenu);
    trace = await page.evaluate(() => window.tessaron.status.trace);
    assert.deepEqual(trace.filter((line) => /^\d+ key /.test(line)).map((line) => line.split(' ').slice(1).join(' ')),
                     ['key 9', 'key 13', 'key 13'], 'Tab and Enter reached the PC, Esc on a control did not');
    assert.deepEqual(problems, []);
  } finally {
    await desktop.close();
  }
});

test('a run-time error: the end bar names its number and meaning', async () => {
  const desktop = await browser.launch();
  try {
    const { page } = await browser.openPage(desktop.context, `${(await site()).url}?soundblaster=0&trace=1`);
    await page.click('#start-button');
    await until(page, 'the device question', () => window.tessaron.status.trace.some((line) => line.includes('NO SOUND')));
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    await until(page, 'the end', () => window.tessaron.status.state === 'ended');
    const text = await page.textContent('#end-text');
    assert.equal(text, 'The issue stopped with run-time error 106: invalid numeric format.');
    assert.doesNotMatch(text, /exit code/);
  } finally {
    await desktop.close();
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
    const images = nodes.filter((node) => ['image', 'img', 'canvas'].includes(node.role));
    assert.equal(images.length, 1, `one picture: ${JSON.stringify(images)}`);
    assert.match(images[0].name, /screen/, 'with its label');
    // A button clicks its entry's hit box: the Welcome opens.
    await page.evaluate(() => {
      Array.from(document.querySelectorAll('#menu-entries button'))
        .find((button) => button.textContent === 'Welcome').click();
    });
    nodes = await untilAccessible(page, 'the Welcome\'s first lines',
                                  (found) => found.some((node) => node.name === welcomeFirst));
    // A sentence that the page wraps over two lines is one node.
    const body = articlePageLines('welcome.txt', 1).slice(1, -1);
    const sentence = body.join(' ').split(/(?<=[.!?])\s+(?=[A-Z])/)
      .find((candidate) => !body.some((line) => line.includes(candidate)));
    assert.ok(nodes.some((node) => node.role === 'StaticText' && node.name.includes(sentence)),
              `"${sentence}" in one node`);
    assert.ok(!nodes.some((node) => node.role === 'button' && node.name === 'Welcome'),
              'no menu while an article is read');
    const live = await page.getAttribute('#screen-lines', 'aria-live');
    assert.equal(live, 'polite');
    await page.keyboard.press('ArrowDown');
    await untilAccessible(page, 'the next page\'s lines',
                          (found) => found.some((node) => node.name.startsWith(welcomeSecond)));
  } finally {
    await desktop.close();
  }
});

test('offline after one visit, which downloads each file once: the start screen and a run with music', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-offline-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  const own = await siteServer.serve(copy);
  const desktop = await browser.launch();
  try {
    const page = desktop.context.pages()[0];
    const asked = new Set();
    page.on('request', (request) => asked.add(new URL(request.url()).pathname));
    await page.goto(own.url);
    await until(page, 'the start screen', () => window.tessaron && window.tessaron.status.state === 'start');
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForTimeout(500);
    // The first visit: every file the page asked for sent once, and the
    // worker's own requests (itself, its checks) within 5 % of it.
    const full = own.log.filter((entry) => entry.status === 200);
    const paths = full.map((entry) => entry.path);
    assert.deepEqual(paths.filter((name, i) => paths.indexOf(name) !== i), [], 'no file sent twice');
    const pageBytes = full.filter((entry) => asked.has(entry.path))
      .reduce((sum, entry) => sum + entry.bytes, 0);
    assert.ok(asked.has('/tessaron.wasm') && asked.has('/MUSIC.mod'));
    assert.ok(own.sent() <= pageBytes * 1.05,
              `${own.sent()} bytes sent for the page's ${pageBytes}: ${JSON.stringify(own.log)}`);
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
