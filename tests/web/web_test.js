// The web edition in Debian's chromium, headless: the same program as the
// native build, driven through the browser's own input.
//
//   node tests/web/web_test.js SITE_DIR TESSARON ARTIFACT_DIR
//
// SITE_DIR is the built web folder (build/web/site), TESSARON the native
// program (for the headless run the browser's trace is compared with), and
// ARTIFACT_DIR where the screenshots go (one per kind of screen, for people
// to look at; nothing compares them).
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const browser = require('./browser');
const { headlessTrace } = require('./headless');

const [siteDir, tessaron, artifactDir] = process.argv.slice(2);
if (!siteDir || !tessaron || !artifactDir) {
  console.error('usage: web_test.js SITE_DIR TESSARON ARTIFACT_DIR');
  process.exit(2);
}
fs.mkdirSync(artifactDir, { recursive: true });

let chromium;
let server;

before(async () => {
  server = await browser.serve(siteDir);
  chromium = await browser.launch();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.close();
});

function status(page) {
  return page.evaluate(() => window.tessaron.status);
}

async function until(page, what, predicate, timeoutMs = 20000) {
  const give_up = Date.now() + timeoutMs;
  for (;;) {
    const current = await status(page);
    if (predicate(current)) return current;
    if (Date.now() > give_up) assert.fail(`${what}: not within ${timeoutMs} ms`);
    await page.waitForTimeout(50);
  }
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(artifactDir, `${name}.png`) });
}

async function openIssue(query = '?trace=1', site = server) {
  const { page, problems } = await browser.openPage(chromium.context, site.url + query);
  return { page, problems };
}

async function startByClick(page) {
  await page.click('#start-button');
  await until(page, 'the run starts', (s) => s.state === 'running' && s.runs >= 1);
}

test('the walk through all ten entries gives the headless run\'s trace', async () => {
  const scriptText = fs.readFileSync(path.join(__dirname, 'walk.script'), 'utf8');
  const music = fs.readFileSync(path.join(siteDir, 'MUSIC.mod'));
  const expected = headlessTrace(tessaron, { 'MUSIC.mod': music, 'intro.exe': '' },
                                 scriptText, ['--soundblaster', '--child-ms', '3400']);
  assert.equal(expected.status, 0, 'the headless walk ends with exit code 0');

  const { page, problems } = await openIssue('?trace=1');
  await shot(page, '1-start-screen');
  await startByClick(page);
  const shots = new Map([[3000, '3-reader'], [15000, '4-picture-reader'], [44000, '5-gallery'],
                         [74000, '7-credits']]);
  await browser.untilRunMs(page, 2500);
  await shot(page, '2-menu');
  let introChecked = false;
  await browser.playScript(page, browser.parseScript(scriptText), async (event) => {
    if (shots.has(event.at)) {
      await page.waitForTimeout(1500);
      await shot(page, shots.get(event.at));
    }
    if (event.at === 57300) {
      // The intro comes after the launcher's notice and its fade.
      const during = await until(page, 'the intro is shown', (s) => s.intro.shown, 10000);
      await page.waitForTimeout(1000);
      await shot(page, '6-intro');
      assert.ok((await status(page)).intro.frames > 20, 'the intro animates');
      introChecked = during.intro.shown;
    }
  });
  assert.ok(introChecked);
  const ended = await until(page, 'the issue ends', (s) => s.state === 'ended', 15000);
  await shot(page, '8-end');
  assert.equal(ended.exitStatus, 0);
  assert.deepEqual(problems, []);

  const actual = browser.comparableTrace(ended.trace);
  const wanted = browser.comparableTrace(expected.lines);
  fs.writeFileSync(path.join(artifactDir, 'walk-browser-trace.txt'), ended.trace.join('\n') + '\n');
  fs.writeFileSync(path.join(artifactDir, 'walk-headless-trace.txt'), expected.lines.join('\n') + '\n');
  // The first difference, if any, with a little context, rather than
  // thousands of lines.
  const first = actual.findIndex((line, i) => line !== wanted[i]);
  if (first >= 0 || actual.length !== wanted.length) {
    const at = first >= 0 ? first : Math.min(actual.length, wanted.length);
    assert.deepEqual(actual.slice(Math.max(0, at - 3), at + 4),
                     wanted.slice(Math.max(0, at - 3), at + 4),
                     `the traces part at event ${at} of ${wanted.length}`);
  }

  // The intro was ended by the key, 3 s after it began (and a short fade):
  // far less than its 25 seconds.
  assert.equal(ended.intro.shown, false);
  assert.ok(ended.intro.lastMs > 2000 && ended.intro.lastMs < 6000,
            `the intro ran ${ended.intro.lastMs} ms`);

  // The final screen is the credits' text screen as the DOS console left it.
  const text = await page.evaluate(() => window.tessaron.screenText());
  assert.match(text, /Tessaron #7 - brought to you by Halcyon Dusk!/);
  assert.equal(await page.isVisible('#again-button'), true, 'an offer to start again');
  await page.close();
});

test('the music plays after the start gesture', async () => {
  const { page } = await openIssue('');
  await startByClick(page);
  const heard = await until(page, 'music comes out of the audio output',
                            (s) => s.audio.frames > 44100 && s.audio.peak > 0.01, 15000);
  assert.equal(heard.audio.way, 'worklet');
  assert.ok(heard.audio.firstSoundMs - heard.audio.followMs < 1000,
            'the first sound within a second of the music\'s start');
  await page.close();
});

test('keys: Esc reaches the issue; Alt+Enter goes into full screen and out', async () => {
  const { page } = await openIssue('?trace=1');
  await page.keyboard.press('Enter');  // a key is a start gesture too
  await until(page, 'the run starts', (s) => s.state === 'running');
  await browser.untilRunMs(page, 2500);
  await page.keyboard.press('Alt+Enter');
  await until(page, 'full screen', (s) => s.fullscreen === true, 5000);
  await page.keyboard.press('Alt+Enter');
  await until(page, 'out of full screen', (s) => s.fullscreen === false, 5000);
  // Alt+Enter is the page's: the program saw no key.
  let current = await status(page);
  assert.ok(!current.trace.some((line) => / key /.test(line)), 'no key reached the program');
  // PgDn is an extended key: the program reads 0, then its scan code.
  await page.keyboard.press('PageDown');
  await page.keyboard.press('Escape');
  current = await until(page, 'the issue ends', (s) => s.state === 'ended', 15000);
  const keys = current.trace.filter((line) => / key /.test(line)).map((line) => line.split(' ').slice(1).join(' '));
  assert.deepEqual(keys, ['key 0', 'key 81', 'key 27']);
  await page.close();
});

test('without MUSIC.mod the issue says so, as on DOS', async () => {
  const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-site-'));
  fs.cpSync(siteDir, bare,
            { recursive: true, filter: (from) => path.basename(from) !== 'MUSIC.mod' });
  const site = await browser.serve(bare);
  try {
    const expected = headlessTrace(tessaron, {}, '', ['--soundblaster']);
    const { page } = await openIssue('?trace=1', site);
    await startByClick(page);
    const ended = await until(page, 'the issue ends', (s) => s.state === 'ended', 15000);
    await shot(page, '9-no-music');
    assert.equal(ended.exitStatus, expected.status);
    assert.deepEqual(browser.comparableTrace(ended.trace), browser.comparableTrace(expected.lines));
    assert.ok(ended.trace.some((line) => / player-start .* -> [1-9]/.test(line)),
              'the player reported the missing file');
    await page.close();
  } finally {
    site.close();
    fs.rmSync(bare, { recursive: true, force: true });
  }
});

test('without the card: the device question; "Start again" runs the issue afresh', async () => {
  const { page } = await openIssue('?soundblaster=0&trace=1');
  await startByClick(page);
  await until(page, 'the device question', (s) => s.trace.some((line) => line.includes('NO SOUND')));
  await page.waitForTimeout(500);
  await shot(page, '10-device-question');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await until(page, 'the silent menu', (s) => s.trace.some((line) => / picture /.test(line)));
  await page.keyboard.press('Escape');
  const ended = await until(page, 'the issue ends', (s) => s.state === 'ended', 15000);
  assert.equal(ended.exitStatus, 0);
  assert.ok(!ended.trace.some((line) => / player-start /.test(line)), 'no music was started');
  await page.click('#again-button');
  const again = await until(page, 'the second run asks again',
                            (s) => s.runs === 2 && s.trace.some((line) => line.includes('NO SOUND')));
  assert.equal(again.state, 'running');
  assert.equal(again.exitStatus, null);
  await page.close();
});

test('opened from the disk, the page says how to serve it', async () => {
  const page = await chromium.context.newPage();
  await page.goto(`file://${path.resolve(siteDir)}/index.html`);
  const text = await page.textContent('#loading-text');
  assert.match(text, /must come from a web server/);
  assert.match(text, /python3 -m http\.server --bind 127\.0\.0\.1 8000/);
  await page.close();
});
