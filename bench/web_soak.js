// The page left open on the menu with the music for a long time in Debian's
// chromium (headless, no GPU): each minute the JS heap in use (chromium's
// JSHeapUsedSize, after a garbage collection), the program's wasm memory,
// the DOM's nodes and listeners, and the menu's frames that minute (one
// 10 ms wait each, nominally 100 a second). Prints the figures; asserts
// nothing. docs/performance.md keeps them.
//
//   node bench/web_soak.js [--minutes N] [SITE_DIR]
//
// N is 60 unless given (an hour); SITE_DIR is build/web/site unless given
// (build it with bash tools/build-web.sh).
'use strict';

const path = require('node:path');
const browser = require('../tests/web/browser');

const args = process.argv.slice(2);
let minutes = 60;
if (args[0] === '--minutes') {
  minutes = Number(args[1]);
  args.splice(0, 2);
}
if (!Number.isInteger(minutes) || minutes < 1) {
  console.error('web_soak: --minutes takes a whole number');
  process.exit(2);
}
const siteDir = path.resolve(args[0] || path.join(__dirname, '..', 'build', 'web', 'site'));

const mb = (bytes) => `${(bytes / (1024 * 1024)).toFixed(1)} MB`;

(async () => {
  const server = await browser.serve(siteDir);
  const chromium = await browser.launch({ width: 960, height: 720 });
  try {
    const { page } = await browser.openPage(chromium.context, server.url);
    const client = await page.context().newCDPSession(page);
    await client.send('Performance.enable');
    await client.send('HeapProfiler.enable');
    const sample = async () => {
      await client.send('HeapProfiler.collectGarbage');
      const { metrics } = await client.send('Performance.getMetrics');
      const metric = (name) => metrics.find((each) => each.name === name).value;
      const [waits, nowMs, wasmBytes] = await page.evaluate(() => [
        window.tessaron.waitCount(), performance.now(), window.tessaron.memoryBytes()]);
      return { heap: metric('JSHeapUsedSize'), nodes: metric('Nodes'),
               listeners: metric('JSEventListeners'), waits, nowMs, wasmBytes };
    };

    await page.click('#start-button');
    await page.waitForFunction(() => window.tessaron.status.audio.firstSoundMs !== null,
                               null, { timeout: 15000 });
    await browser.untilRunMs(page, 3000);
    console.log(`== the menu with music for ${minutes} min, ${siteDir}`);
    let last = await sample();
    const first = last;
    const rates = [];
    for (let minute = 1; minute <= minutes; minute++) {
      await page.waitForTimeout(Math.max(0, last.nowMs + 60000 -
                                        (await page.evaluate(() => performance.now()))));
      const now = await sample();
      const rate = (1000 * (now.waits - last.waits)) / (now.nowMs - last.nowMs);
      rates.push(rate);
      console.log(`minute ${minute}: JS heap ${mb(now.heap)}, wasm memory ${mb(now.wasmBytes)}, ` +
                  `${now.nodes} DOM nodes, ${now.listeners} listeners, ` +
                  `menu ${rate.toFixed(2)} frames a second`);
      last = now;
    }
    console.log(`JS heap: ${mb(first.heap)} at the start, ${mb(last.heap)} at the end; ` +
                `wasm memory: ${mb(first.wasmBytes)}, ${mb(last.wasmBytes)}; menu frames a ` +
                `second: lowest ${Math.min(...rates).toFixed(2)}, highest ` +
                `${Math.max(...rates).toFixed(2)} (nominal 100)`);
  } finally {
    await chromium.close();
    server.close();
  }
})().catch((error) => {
  console.error(`web_soak: ${error.message}`);
  process.exit(1);
});
