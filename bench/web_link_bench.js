// The web edition's first visit over a slow link, in Debian's chromium,
// headless: a local server (tests/web/site_server.js) that sends at most
// 1.6 Mbit/s and holds each response 150 ms before its first byte. The
// browser's own network throttling would not reach the service worker's
// requests; this link does. Each run is a fresh profile (empty caches, no
// worker). Prints, for each run: the time from the navigation to the last
// byte of the files the page loads, to the start screen (the program
// loaded, compiled and ready), to the first picture of the issue
// (the start clicked as soon as it shows: the first frame the program
// sends), and the bytes sent: the page's own requests, the service
// worker's, and any file sent in full twice. Asserts nothing.
//
//   node bench/web_link_bench.js [SITE_DIR] [RUNS]
//        (default build/web/site, 3 runs; build it with bash tools/build-web.sh)
'use strict';

const path = require('node:path');
const browser = require('../tests/web/browser');
const siteServer = require('../tests/web/site_server');

const siteDir = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'site'));
const runs = Number(process.argv[3] || 3);
const kLink = { bitsPerSecond: 1.6e6, delayMs: 150 };

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

async function firstVisit() {
  const server = await siteServer.serve(siteDir, kLink);
  const chromium = await browser.launch({ width: 960, height: 720 });
  try {
    const page = chromium.context.pages()[0] || await chromium.context.newPage();
    const asked = new Set();
    page.on('request', (request) => asked.add(new URL(request.url()).pathname));
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.tessaron && window.tessaron.status.state === 'start',
                               null, { timeout: 60000, polling: 10 });
    const ready = await page.evaluate(() => window.tessaron.status.loadedMs);
    // The last byte of the page's own files, from the browser's timings.
    const loaded = await page.evaluate(() => Math.max(...performance.getEntriesByType('resource')
      .map((entry) => entry.responseEnd)));
    const framesBefore = await page.evaluate(() => window.tessaron.status.framesDrawn);
    await page.click('#start-button');
    // The first frame of the program: the picture's first change after the
    // start (the start-up's first text screen).
    const picture = await page.waitForFunction((before) => {
      const s = window.tessaron.status;
      return s.framesDrawn > before && window.tessaron.runMs() >= 0 ? performance.now() : null;
    }, framesBefore, { timeout: 60000, polling: 5 }).then((handle) => handle.jsonValue());
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // The worker's requests are done once it is active; a moment more for
    // stragglers (the favicon).
    await page.waitForTimeout(1000);
    const own = new Map();
    let twice = [];
    for (const entry of server.log) {
      if (entry.status !== 200) continue;
      if (asked.has(entry.path) && !own.has(entry.path)) {
        own.set(entry.path, entry.bytes);
      } else if (own.has(entry.path)) {
        twice.push(entry.path);
      }
    }
    const ownBytes = Array.from(own.values()).reduce((sum, bytes) => sum + bytes, 0);
    const total = server.sent();
    twice = Array.from(new Set(twice));
    return { ready, loaded, picture, ownBytes, total, twice, responses: server.log.length };
  } finally {
    await chromium.close();
    server.close();
  }
}

(async () => {
  console.log(`First visit over ${kLink.bitsPerSecond / 1e6} Mbit/s with ${kLink.delayMs} ms a ` +
              `response, from ${siteDir}:`);
  for (let run = 1; run <= runs; run++) {
    const r = await firstVisit();
    console.log(`  run ${run}: files loaded ${(r.loaded / 1000).toFixed(2)} s, ` +
                `start screen ${(r.ready / 1000).toFixed(2)} s, first picture ` +
                `${(r.picture / 1000).toFixed(2)} s; sent ${kb(r.total)} in ${r.responses} responses, ` +
                `the page's own ${kb(r.ownBytes)} (+${((r.total / r.ownBytes - 1) * 100).toFixed(1)} %)` +
                (r.twice.length ? `; sent twice: ${r.twice.join(', ')}` : '; nothing sent twice'));
  }
})().catch((error) => {
  console.error(`web_link_bench: ${error.message}`);
  process.exit(1);
});
