// The web edition in the second engine: Debian's firefox-esr, headless
// (firefox.js). The walk through all ten entries gives the headless run's
// trace, the music comes out of the worklet, and a phone-sized page is read
// by touch through the on-screen keys.
//
//   node tests/web/firefox_test.js SITE_DIR TESSARON ARTIFACT_DIR
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const browser = require('./browser');
const firefox = require('./firefox');
const { headlessTrace } = require('./headless');
const siteServer = require('./site_server');
const { until, onMenu, shownKeys, checkGeometry, readWelcomeByTouch, startByTap, tapKey,
        untilLines } = require('./touch_reading');

const [siteDir, tessaron, artifactDir] = process.argv.slice(2);
if (!siteDir || !tessaron || !artifactDir) {
  console.error('usage: firefox_test.js SITE_DIR TESSARON ARTIFACT_DIR');
  process.exit(2);
}
fs.mkdirSync(artifactDir, { recursive: true });

let server;
before(async () => { server = await browser.serve(siteDir); });
after(() => { if (server) server.close(); });

test('firefox: the walk through all ten entries gives the headless run\'s trace', async () => {
  const scriptText = fs.readFileSync(path.join(__dirname, 'walk.script'), 'utf8');
  const music = fs.readFileSync(path.join(siteDir, 'MUSIC.mod'));
  const expected = headlessTrace(tessaron, { 'MUSIC.mod': music, 'intro.exe': '' },
                                 scriptText, ['--soundblaster', '--child-ms', '3400']);
  const desktop = await firefox.launch();
  try {
    const { page, problems } = await firefox.openPage(desktop, `${server.url}?trace=1`);
    await page.click('#start-button');
    await until(page, 'the run starts', () => window.tessaron.status.state === 'running');
    await browser.playScript(page, browser.parseScript(scriptText), async (event) => {
      if (event.at === 44000) {
        await page.waitForTimeout(1500);
        await page.screenshot({ path: path.join(artifactDir, 'firefox-gallery.png') });
      }
    });
    await until(page, 'the issue ends', () => window.tessaron.status.state === 'ended', 15000);
    const ended = await page.evaluate(() => window.tessaron.status);
    assert.equal(ended.exitStatus, 0);
    assert.deepEqual(problems, []);
    fs.writeFileSync(path.join(artifactDir, 'walk-firefox-trace.txt'), ended.trace.join('\n') + '\n');
    const actual = browser.comparableTrace(ended.trace);
    const wanted = browser.comparableTrace(expected.lines);
    const first = actual.findIndex((line, i) => line !== wanted[i]);
    if (first >= 0 || actual.length !== wanted.length) {
      const at = first >= 0 ? first : Math.min(actual.length, wanted.length);
      assert.deepEqual(actual.slice(Math.max(0, at - 3), at + 4),
                       wanted.slice(Math.max(0, at - 3), at + 4),
                       `the traces part at event ${at} of ${wanted.length}`);
    }
  } finally {
    await desktop.close();
  }
});

test('firefox: the music comes out of the worklet', async () => {
  const desktop = await firefox.launch();
  try {
    const { page } = await firefox.openPage(desktop, server.url);
    await page.click('#start-button');
    const heard = await until(page, 'music from the audio output', () => {
      const s = window.tessaron.status;
      return s.audio.frames > 44100 && s.audio.peak > 0.01 ? s : null;
    });
    assert.equal(heard.audio.way, 'worklet');
  } finally {
    await desktop.close();
  }
});

test('firefox: a phone-sized page read by touch', async () => {
  const phone = await firefox.launch({ width: 390, height: 844 });
  try {
    const { page, problems } = await firefox.openPage(phone, server.url);
    await startByTap(page);
    await checkGeometry(page, 'firefox, phone-sized');
    await readWelcomeByTouch(page);
    await tapKey(page, 'Escape');
    await until(page, 'the end', () => window.tessaron.status.state === 'ended');
    assert.deepEqual(problems, []);
  } finally {
    await phone.close();
  }
});

test('firefox: a tall window without touch: no on-screen keys; the page\'s buttons by keyboard', async () => {
  const desktop = await firefox.launch({ width: 1000, height: 800 });
  try {
    const { page, problems } = await firefox.openPage(desktop, server.url);
    await page.keyboard.press('Enter');
    await until(page, 'the menu', onMenu);
    assert.deepEqual(await shownKeys(page), []);
    await page.raw.keyboard.down('Alt');
    await page.raw.keyboard.press('KeyC');
    await page.raw.keyboard.up('Alt');
    for (let i = 0; i < 6; i++) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'ANSI Gallery');
    await page.keyboard.press('Enter');
    await untilLines(page, 'the gallery', 'ansi 1/3 for tessaron #7');
    assert.deepEqual(problems, []);
  } finally {
    await desktop.close();
  }
});

test('firefox: offline after one visit, which downloads each file once', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-offline-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  const own = await siteServer.serve(copy);
  const desktop = await firefox.launch();
  try {
    const { page } = await firefox.openPage(desktop, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForTimeout(500);
    const paths = own.log.filter((entry) => entry.status === 200).map((entry) => entry.path);
    assert.deepEqual(paths.filter((name, i) => paths.indexOf(name) !== i), [], 'no file sent twice');
    own.close();
    await page.waitForTimeout(300);
    await assert.rejects(fetch(own.url), 'the server is gone');
    await page.reload();
    await until(page, 'the start screen offline',
                () => window.tessaron && window.tessaron.status.state === 'start');
    await page.click('#start-button');
    await until(page, 'music offline', () => {
      const s = window.tessaron.status;
      return s.audio.frames > 44100 && s.audio.peak > 0.01;
    });
  } finally {
    await desktop.close();
    own.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
