// Debian's chromium, headless, driven through the pinned playwright-core, and
// a static server for the web edition's folder: what the browser tests and
// the benchmark share.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const kChromium = process.env.TESSARON_CHROMIUM || '/usr/bin/chromium';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// python3 -m http.server on 127.0.0.1, serving `directory`, as a reader
// would (tools/run-web.sh does the same).
async function serve(directory) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)],
                       { cwd: directory, stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let attempt = 0; attempt < 100; attempt++) {
    try {
      const response = await fetch(url);
      if (response.ok) break;
    } catch (error) {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return { url, close: () => server.kill() };
}

// A fresh profile each time; no network besides the page's own server.
// `device` may make it a phone or a tablet: { deviceScaleFactor, hasTouch,
// isMobile }.
async function launch({ width = 960, height = 720, ...device } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    viewport: { width, height },
    ...device,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

async function openPage(context, url) {
  const page = context.pages()[0] || await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.tessaron && window.tessaron.status.state === 'start',
                             null, { timeout: 30000 });
  return { page, problems };
}

// The host clock of the current run, in milliseconds.
function runMs(page) {
  return page.evaluate(() => window.tessaron.runMs());
}

async function untilRunMs(page, ms) {
  for (;;) {
    const now = await runMs(page);
    if (now >= ms) return now;
    await page.waitForTimeout(Math.min(50, Math.max(1, ms - now)));
  }
}

// --- headless scripts in the browser -----------------------------------

const kKeyNames = {
  Esc: 'Escape', Enter: 'Enter', Space: 'Space', Backspace: 'Backspace', Tab: 'Tab',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
  End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};
const kButtons = { none: 0, left: 1, right: 2, middle: 4, both: 3 };

// The events of a headless script (key and mouse lines), plus the lines
// marked "# browser:" that only the browser run plays (a key for the
// intro, which the headless host's stand-in child does not read).
function parseScript(text) {
  const events = [];
  for (const raw of text.split('\n')) {
    let line = raw.trim();
    if (line.startsWith('# browser:')) line = line.slice('# browser:'.length).trim();
    else if (line.startsWith('#') || line === '') continue;
    const parts = line.split(/\s+/);
    if (parts[0] !== 'at') throw new Error(`cannot read the script line: ${raw}`);
    const at = Number(parts[1]);
    if (parts[2] === 'key') {
      const name = parts[3];
      events.push({ at, kind: 'key', key: kKeyNames[name] || (/^F\d+$/.test(name) ? name : name) });
    } else if (parts[2] === 'mouse') {
      events.push({ at, kind: 'mouse', x: Number(parts[3]), y: Number(parts[4]),
                    buttons: kButtons[parts[5]] });
    } else {
      throw new Error(`the browser run plays keys and the mouse only: ${raw}`);
    }
  }
  return events.sort((a, b) => a.at - b.at);
}

// Plays `events` on the page at their times of the run's clock, through
// the browser's own input (keys by position, the pointer through the
// letterbox).
async function playScript(page, events, onEvent = async () => {}) {
  let buttons = 0;
  for (const event of events) {
    await untilRunMs(page, event.at);
    if (event.kind === 'key') {
      await page.keyboard.press(event.key);
    } else {
      const point = await page.evaluate(([x, y]) => window.tessaron.driverToClient(x, y),
                                        [event.x, event.y]);
      await page.mouse.move(point.x, point.y);
      for (const [bit, name] of [[1, 'left'], [2, 'right'], [4, 'middle']]) {
        if ((event.buttons & bit) && !(buttons & bit)) await page.mouse.down({ button: name });
        if (!(event.buttons & bit) && (buttons & bit)) await page.mouse.up({ button: name });
      }
      buttons = event.buttons;
    }
    await onEvent(event);
  }
}

// A trace with what depends on timing left out: the times, the waits and
// the mouse polls (how many frames passed before a key came).
function comparableTrace(lines) {
  return lines
    .map((line) => line.replace(/^\d+ /, ''))
    .filter((line) => !line.startsWith('wait ') && !line.startsWith('mouse '));
}

module.exports = { serve, launch, openPage, runMs, untilRunMs, parseScript, playScript,
                   comparableTrace };
