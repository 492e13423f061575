// Debian's firefox-esr, headless, driven through the pinned puppeteer-core
// over WebDriver BiDi (no geckodriver), with a PulseAudio server of its own
// whose only output is a null sink: without a sound server Firefox keeps
// every audio context suspended. Its pages are made to look like
// playwright's for what the shared test code uses (browser.js,
// touch_reading.js).
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const kFirefox = process.env.TESSARON_FIREFOX || '/usr/bin/firefox-esr';

async function startSoundServer(directory) {
  const socket = path.join(directory, 'native');
  const server = spawn('pulseaudio', [
    '--daemonize=no', '-n', '--exit-idle-time=-1', '--disable-shm=yes',
    '--load=module-null-sink sink_name=null',
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
  ], { env: { ...process.env, HOME: directory, XDG_RUNTIME_DIR: directory }, stdio: 'ignore' });
  for (let attempt = 0; attempt < 100 && !fs.existsSync(socket); attempt++) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return { server, socket };
}

// WebDriver's Enter (\uE007) arrives with the code NumpadEnter; its Return
// (\uE006) is the main keyboard's Enter, the key the PC's table knows.
// Puppeteer names the space bar by its character.
const kKeys = { Enter: '\uE006', Space: ' ' };

function likePlaywright(page) {
  return {
    raw: page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForTimeout: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    keyboard: { press: (key) => page.keyboard.press(kKeys[key] || key) },
    mouse: page.mouse,
    touchscreen: page.touchscreen,
    tap: (selector) => page.tap(selector),
    click: (selector) => page.click(selector),
    screenshot: (options) => page.screenshot(options),
    close: () => page.close(),
  };
}

// A fresh profile each time. `viewport`: { width, height } of the page.
async function launch({ width = 960, height = 720 } = {}) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-firefox-'));
  const sound = await startSoundServer(directory);
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: kFirefox,
    headless: true,
    env: { ...process.env, PULSE_SERVER: `unix:${sound.socket}` },
    extraPrefsFirefox: { 'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0 },
  });
  const close = async () => {
    await browser.close();
    sound.server.kill();
    fs.rmSync(directory, { recursive: true, force: true });
  };
  const newPage = async () => {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    return likePlaywright(page);
  };
  return { browser, newPage, close };
}

async function openPage(firefox, url) {
  const page = await firefox.newPage();
  const problems = [];
  page.raw.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url);
  await page.raw.waitForFunction(() => window.tessaron && window.tessaron.status.state === 'start',
                                 { timeout: 30000 });
  return { page, problems };
}

module.exports = { launch, openPage };
