// Reading the issue by touch, in either engine: taps on the picture and on
// the on-screen keys, the text layer's lines, and the checks of where the
// picture and the keys are. A page here is playwright's, or puppeteer's
// made to look like it (firefox.js).
'use strict';

const assert = require('node:assert/strict');
const { articlePageLines } = require('./content_text');

const welcomeFirst = articlePageLines('welcome.txt', 1)[0];
// The first line of page 2 begins its first paragraph in the text layer.
const welcomeSecond = articlePageLines('welcome.txt', 2)[0];

async function until(page, what, predicate, timeoutMs = 20000) {
  const giveUp = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(predicate);
    if (value) return value;
    if (Date.now() > giveUp) assert.fail(`${what}: not within ${timeoutMs} ms`);
    await page.waitForTimeout(50);
  }
}

const textLines = (page) =>
  page.evaluate(() => Array.from(document.querySelectorAll('#screen-lines p'), (p) => p.textContent));
const onMenu = () => !document.getElementById('menu-entries').hidden;

// The on-screen keys that can be seen, by name.
const shownKeys = (page) => page.evaluate(() =>
  Array.from(document.querySelectorAll('#touch-keys button'))
    .filter((button) => button.getClientRects().length > 0)
    .map((button) => button.getAttribute('aria-label') || button.textContent).sort());

// The picture keeps 4:3 inside the screen, and the on-screen keys are
// targets a finger can hit, on the screen and never over the picture.
async function checkGeometry(page, what) {
  const found = await page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom,
               width: r.width, height: r.height };
    };
    return {
      screen: { width: window.innerWidth, height: window.innerHeight },
      picture: box(document.getElementById('screen')),
      keys: Array.from(document.querySelectorAll('#touch-keys button'))
        .filter((button) => button.offsetParent !== null)
        .map((button) => ({ name: button.getAttribute('aria-label') || button.textContent,
                            ...box(button) })),
    };
  });
  const { screen, picture, keys } = found;
  assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01,
            `${what}: the picture is ${picture.width} x ${picture.height}`);
  assert.ok(picture.left >= 0 && picture.top >= 0 && picture.right <= screen.width + 0.5 &&
            picture.bottom <= screen.height + 0.5, `${what}: the picture is inside the screen`);
  assert.deepEqual(keys.map((key) => key.name).sort(), ['Down', 'Enter', 'Esc', 'Up'],
                   `${what}: the keys shown`);
  for (const key of keys) {
    assert.ok(key.width >= 48 && key.height >= 48, `${what}: ${key.name} is ${key.width} x ${key.height}`);
    assert.ok(key.left >= 0 && key.top >= 0 && key.right <= screen.width && key.bottom <= screen.height,
              `${what}: ${key.name} is on the screen`);
    const overlaps = key.left < picture.right && key.right > picture.left &&
                     key.top < picture.bottom && key.bottom > picture.top;
    assert.ok(!overlaps, `${what}: ${key.name} lies over the picture`);
  }
  return found;
}

// A tap on a menu entry's place in the picture (its hit box's middle).
async function tapEntry(page, title) {
  const point = await page.evaluate((wanted) => {
    const rows = Module.UTF8ToString(Module._web_menu_entries()).split('\n');
    for (const row of rows) {
      const [xFirst, yFirst, yLast, ...words] = row.split(' ');
      if (words.join(' ') === wanted) {
        return window.tessaron.driverToClient(Number(xFirst) * 2 + 40,
                                              (Number(yFirst) + Number(yLast)) >> 1);
      }
    }
    return null;
  }, title);
  assert.ok(point, `the menu has "${title}"`);
  await page.touchscreen.tap(point.x, point.y);
}

const tapKey = (page, code) => page.tap(`#touch-keys button[data-code="${code}"]`);

async function readWelcomeByTouch(page) {
  await tapEntry(page, 'Welcome');
  await untilLines(page, 'the Welcome\'s first page', welcomeFirst);
  await tapKey(page, 'ArrowDown');
  await untilLines(page, 'the Welcome\'s second page', welcomeSecond);
  await tapKey(page, 'Escape');
  await until(page, 'back on the menu', onMenu);
}

async function untilLines(page, what, line, timeoutMs = 15000) {
  const giveUp = Date.now() + timeoutMs;
  for (;;) {
    const lines = await textLines(page);
    if (lines.some((shown) => shown === line || shown.startsWith(`${line} `))) return lines;
    if (Date.now() > giveUp) assert.fail(`${what}: "${line}" not in ${JSON.stringify(lines)}`);
    await page.waitForTimeout(50);
  }
}

async function startByTap(page) {
  await page.tap('#start-button');
  await until(page, 'the menu', onMenu);
}

module.exports = { until, textLines, onMenu, shownKeys, checkGeometry, tapEntry, tapKey, untilLines,
                   readWelcomeByTouch, startByTap, welcomeFirst, welcomeSecond };
