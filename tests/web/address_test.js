// Addresses of the pages, in Debian's chromium: #rumours/2 opens the
// Rumours' second page after the start; the address follows the reader
// without new history entries and is bare again on the menu; a reload lands
// on the page the address names; an address of no page starts at the title
// screen with a line saying why.
//
//   node tests/web/address_test.js SITE_DIR
'use strict';

const assert = require('node:assert/strict');
const { test, after } = require('node:test');
const browser = require('./browser');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: address_test.js SITE_DIR');
  process.exit(2);
}

let server;
after(() => { if (server) server.close(); });
async function site() {
  if (!server) server = await browser.serve(siteDir);
  return server;
}

// The first line of the Rumours' pages 2 and 3, as the reader draws them.
const kSecondPage = 'Brickfall was a rush.';
const kThirdPage = 'Neon Abacus may split up soon:';

const until = (page, what, predicate, argument) =>
  page.waitForFunction(predicate, argument, { timeout: 20000 }).catch(() => {
    throw new Error(`timed out waiting for ${what}`);
  });

// The text of the last page the reader drew: the trace's text events since
// the last screen clear.
async function lastPageText(page) {
  return page.evaluate(() => {
    const lines = window.tessaron.status.trace;
    let start = 0;
    lines.forEach((line, index) => { if (/ clear /.test(line)) start = index; });
    return lines.slice(start).filter((line) => / text /.test(line)).join('\n');
  });
}

async function startAt(context, fragment) {
  const { url } = await site();
  // A fresh document each time: an address that differs only after its '#'
  // would not load the page again.
  if (context.pages()[0]) await context.pages()[0].goto('about:blank');
  const { page, problems } = await browser.openPage(context, `${url}?trace=1${fragment}`);
  await page.click('#start-button');
  return { page, problems };
}

test('#rumours/2 opens the second page, the address follows, a reload comes back', async () => {
  const chromium = await browser.launch();
  try {
    const { page, problems } = await startAt(chromium.context, '#rumours/2');
    const historyLength = await page.evaluate(() => history.length);
    await until(page, 'the Rumours\' second page',
                () => window.tessaron.status.address.place === 'rumours/2');
    assert.match(await lastPageText(page), new RegExp(kSecondPage));
    assert.equal(await page.evaluate(() => location.hash), '#rumours/2');
    // The run's clock from the title screen's picture (the run's first
    // picture) to the page's first line: a figure, not a limit.
    const landing = await page.evaluate((line) => {
      const at = (pattern) => Number(window.tessaron.status.trace.find(
        (event) => event.includes(pattern)).split(' ')[0]);
      return at(`"${line}"`) - at(' picture ');
    }, kSecondPage);
    console.log(`landed on rumours/2 ${landing} ms after the title screen`);

    await page.keyboard.press('ArrowDown');
    await until(page, 'the address #rumours/3', () => location.hash === '#rumours/3');
    assert.match(await lastPageText(page), new RegExp(kThirdPage));
    assert.equal(await page.evaluate(() => history.length), historyLength);

    // A reload on the address: the same page after the start.
    await page.reload();
    await page.waitForFunction(() => window.tessaron && window.tessaron.status.state === 'start');
    await page.click('#start-button');
    await until(page, 'the third page after the reload',
                () => window.tessaron.status.address.place === 'rumours/3');
    assert.match(await lastPageText(page), new RegExp(kThirdPage));

    // Esc: the menu, and the bare address.
    await page.keyboard.press('Escape');
    await until(page, 'the bare address on the menu',
                () => window.tessaron.status.address.place === '' && !location.href.includes('#'));
    assert.equal(await page.evaluate(() => history.length), historyLength);
    assert.deepEqual(problems, []);
  } finally {
    await chromium.close();
  }
});

test('an address of no page starts at the title screen and says why', async () => {
  const chromium = await browser.launch();
  try {
    for (const [fragment, why] of [['#rumours/9', 'rumours has pages 1 to 5, not 9'],
                                   ['#nowhere', 'no entry of the issue is called "nowhere"'],
                                   ['#%E2%80%AE<b>', 'is not an address of a page']]) {
      const { page, problems } = await startAt(chromium.context, fragment);
      await until(page, 'the title screen', () => window.tessaron.status.address.place === '');
      const note = await page.evaluate(() => ({
        problem: window.tessaron.status.address.problem,
        shown: document.getElementById('address-note').textContent,
        visible: !document.getElementById('address-note').hidden,
      }));
      assert.ok(note.problem.includes(why), note.problem);
      assert.ok(note.visible && note.shown.includes(why), note.shown);
      assert.ok(!(await page.evaluate(() => location.href.includes('#'))));
      // No reader's page was drawn: the title screen is the last picture.
      assert.equal(await page.evaluate(() => window.tessaron.status.trace
        .filter((line) => / key /.test(line)).length), 0);
      assert.deepEqual(problems, []);
    }
  } finally {
    await chromium.close();
  }
});
