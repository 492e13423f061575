// Figures of the web edition in Debian's chromium, headless, without a GPU:
// what a reader downloads (gzip), the time from loading the page to the start
// screen, the main thread's busy share on a static reader page and on the
// animated menu, how soon the music comes out after it starts, and the
// menu's frame rate against its nominal 100 a second over a minute. Prints
// the figures; asserts nothing. docs/performance.md keeps them.
//
//   node bench/web_bench.js [SITE_DIR]      (default build/web/site; build it
//                                            with bash tools/build-web.sh)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const browser = require('../tests/web/browser');

const siteDir = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'site'));
const kBusySeconds = 10;
const kRateSeconds = 60;
const kLoads = 5;

function transferSizes() {
  let total = 0;
  const rows = [];
  // What the page loads (the licence notes beside them are not).
  const modules = fs.readdirSync(path.join(siteDir, 'modules')).sort()
    .map((name) => `modules/${name}`);
  const loaded = ['index.html', 'page.css', 'file_notice.js', ...modules, 'audio_worklet.js',
                  'tessaron.js', 'tessaron.wasm', 'MUSIC.mod'];
  for (const name of loaded) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    rows.push(`  ${name.padEnd(22)} ${String(bytes.length).padStart(8)} bytes, ${(gzipped / 1024).toFixed(1).padStart(6)} KB gzip`);
  }
  return { rows, total };
}

// The main thread's busy time (chromium's TaskDuration) over `seconds`, as a
// share of that time.
async function busyShare(page, seconds) {
  const client = await page.context().newCDPSession(page);
  await client.send('Performance.enable');
  const read = async () => {
    const { metrics } = await client.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const before = await read();
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await read()) - before;
  const elapsed = (Date.now() - start) / 1000;
  await client.detach();
  return (100 * busy) / elapsed;
}

const percent = (value) => `${value.toFixed(1)} %`;

(async () => {
  const sizes = transferSizes();
  console.log(`Transfer (gzip -9 of each file), from ${siteDir}:`);
  for (const row of sizes.rows) console.log(row);
  console.log(`  total ${(sizes.total / 1024).toFixed(1)} KB`);

  const server = await browser.serve(siteDir);
  const chromium = await browser.launch({ width: 960, height: 720 });
  try {
    // Load to start screen: a fresh page each time (the files come from
    // the browser's cache after the first).
    const loads = [];
    for (let i = 0; i < kLoads; i++) {
      const page = await chromium.context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.tessaron && window.tessaron.status.state === 'start');
      loads.push(await page.evaluate(() => window.tessaron.status.loadedMs));
      await page.close();
    }
    console.log(`Page load to the start screen: first ${loads[0].toFixed(0)} ms, then ` +
                `${loads.slice(1).map((ms) => ms.toFixed(0)).join(', ')} ms`);

    const { page } = await browser.openPage(chromium.context, server.url);
    await page.click('#start-button');
    await page.waitForFunction(() => window.tessaron.status.audio.firstSoundMs !== null,
                               null, { timeout: 15000 });
    const audio = await page.evaluate(() => window.tessaron.status.audio);
    const gestureMs = await page.evaluate(() => window.tessaron.status.startedAtMs);
    console.log(`Music: ${audio.way} at ${audio.rate} Hz; first sample out ` +
                `${(audio.firstSoundMs - audio.followMs).toFixed(1)} ms after the player started ` +
                `(${(audio.firstSoundMs - gestureMs).toFixed(0)} ms after the gesture, of which the ` +
                'issue\'s own start-up before the music is most)');

    await browser.untilRunMs(page, 3000);
    const menuBusy = await busyShare(page, kBusySeconds);
    console.log(`Main thread busy, animated menu with music: ${percent(menuBusy)}`);
    // The same in the CRT look (the page's menu turns it on and off).
    const toggleLook = async () => {
      await page.click('#menu-button');
      await page.click('#look-button');
      await page.click('#menu-button');
    };
    await toggleLook();
    const crtBusy = await busyShare(page, kBusySeconds);
    await toggleLook();
    console.log(`Main thread busy, the same in the CRT look: ${percent(crtBusy)} ` +
                `(${(crtBusy / menuBusy).toFixed(2)} times the sharp look)`);

    // The menu's frames: one wait of 10 ms each, counted against the
    // page's clock.
    const count = () => page.evaluate(() => [window.tessaron.waitCount(), performance.now()]);
    const [firstWaits, firstMs] = await count();
    await page.waitForTimeout(kRateSeconds * 1000);
    const [lastWaits, lastMs] = await count();
    const perSecond = (1000 * (lastWaits - firstWaits)) / (lastMs - firstMs);
    console.log(`Menu frames: ${perSecond.toFixed(2)} a second over ${((lastMs - firstMs) / 1000).toFixed(1)} s ` +
                `(nominal 100; ${((perSecond / 100 - 1) * 100).toFixed(2)} %)`);

    // A static reader page: the welcome article, waiting for a key.
    await page.keyboard.press('Enter');
    await page.waitForTimeout(3000);
    const readerBusy = await busyShare(page, kBusySeconds);
    console.log(`Main thread busy, static reader page with music: ${percent(readerBusy)}`);
    await page.close();

    // The same reader page with no music (no card, "no sound").
    const silent = await browser.openPage(chromium.context, `${server.url}?soundblaster=0`);
    await silent.page.click('#start-button');
    await silent.page.waitForTimeout(1500);
    await silent.page.keyboard.type('2');
    await silent.page.keyboard.press('Enter');
    await silent.page.waitForTimeout(2500);
    await silent.page.keyboard.press('Enter');
    await silent.page.waitForTimeout(3000);
    const silentBusy = await busyShare(silent.page, kBusySeconds);
    console.log(`Main thread busy, static reader page, silent: ${percent(silentBusy)}`);
    await silent.page.close();
  } finally {
    await chromium.close();
    server.close();
  }
})().catch((error) => {
  console.error(`web_bench: ${error.message}`);
  process.exit(1);
});
