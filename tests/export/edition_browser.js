// The edition in Debian's chromium, as a phone shows it: every page at 390
// CSS pixels wide has no sideways scrolling (the document's scrollWidth is
// its clientWidth), the gallery's tall pictures stand at 4:3, and with
// --play the web edition under play/ starts.
//
// usage: node edition_browser.js SITE_DIR ARTIFACTS_DIR [--play]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, openPage } = require('../web/browser.js');

const kPhoneWidth = 390;
const kPhoneHeight = 844;

async function main() {
  const [site, artifacts, play] = process.argv.slice(2);
  if (!site || !artifacts) throw new Error('usage: node edition_browser.js SITE_DIR ARTIFACTS_DIR [--play]');
  fs.mkdirSync(artifacts, { recursive: true });
  const issue = JSON.parse(fs.readFileSync(path.join(site, 'issue.json'), 'utf8'));
  const pages = [issue.index, ...issue.entries.map((entry) => entry.files[0]), issue.credits.page,
                 'colophon.html'];
  const server = await serve(site);
  const failures = [];
  try {
    const phone = await launch({ width: kPhoneWidth, height: kPhoneHeight });
    try {
      const page = phone.context.pages()[0] || await phone.context.newPage();
      for (const name of pages) {
        await page.goto(server.url + name, { waitUntil: 'load' });
        const widths = await page.evaluate(() => ({
          scroll: document.documentElement.scrollWidth,
          client: document.documentElement.clientWidth,
        }));
        if (widths.scroll !== widths.client) {
          failures.push(`${name}: scrolls sideways at ${kPhoneWidth} px ` +
                        `(scrollWidth ${widths.scroll}, clientWidth ${widths.client})`);
        }
        await page.screenshot({ path: path.join(artifacts, `phone-${name.replace(/\W+/g, '-')}.png`),
                                fullPage: false });
      }
      // The menu's links lie over the picture at any width: the first one
      // covers its entry's label.
      await page.goto(server.url + issue.index, { waitUntil: 'load' });
      const boxes = await page.evaluate(() => {
        const picture = document.querySelector('.menu img').getBoundingClientRect();
        const link = document.querySelector('.menu a').getBoundingClientRect();
        return { picture: picture.width, right: link.right, inside: link.right <= picture.right + 1 };
      });
      if (boxes.picture > kPhoneWidth || !boxes.inside) {
        failures.push(`index: the menu picture (${boxes.picture} px) or its links do not fit`);
      }
      // The gallery's tall pictures stand at the monitor's 4:3: each 16-pixel
      // row of text as high as 21.6 of its 720 pixels wide.
      const gallery = issue.entries.find((entry) => entry.kind === 'ansi-gallery');
      await page.goto(server.url + gallery.files[0], { waitUntil: 'load' });
      const shapes = await page.evaluate(() => Array.from(document.querySelectorAll('img.tall'))
        .map((img) => ({ shown: img.getBoundingClientRect().height / img.getBoundingClientRect().width,
                         natural: img.naturalHeight * 1.35 / img.naturalWidth })));
      for (const [index, shape] of shapes.entries()) {
        if (Math.abs(shape.shown / shape.natural - 1) > 0.01) {
          failures.push(`gallery: tall picture ${index + 1} is shown ${shape.shown.toFixed(3)} ` +
                        `high a pixel of width, not ${shape.natural.toFixed(3)} (4:3)`);
        }
      }
      if (shapes.length !== 3) failures.push(`gallery: ${shapes.length} tall pictures, not 3`);
    } finally {
      await phone.close();
    }
    if (play === '--play') {
      const desktop = await launch();
      try {
        const { page, problems } = await openPage(desktop.context, server.url + 'play/index.html');
        await page.screenshot({ path: path.join(artifacts, 'play.png') });
        if (problems.length) failures.push(`play/: ${problems.join('; ')}`);
      } finally {
        await desktop.close();
      }
    }
  } finally {
    server.close();
  }
  if (failures.length) {
    for (const failure of failures) console.error(failure);
    process.exit(1);
  }
  console.log(`${pages.length} pages fit ${kPhoneWidth} px${play === '--play' ? '; play/ starts' : ''}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
