// The web edition read by an accessibility engine: axe-core in Debian's
// chromium over the page at its start screen, on the menu, in an article
// and in the ANSI gallery, at 1280 and 390 CSS pixels. A serious or critical
// violation fails; every finding goes to ARTIFACT_DIR/axe-web.txt.
//
//   node tests/web/axe_test.js SITE_DIR ARTIFACT_DIR
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const browser = require('./browser');
const { checkPage } = require('./axe_check');
const { until, onMenu, textLines, welcomeFirst } = require('./touch_reading');

async function main() {
  const [siteDir, artifactDir] = process.argv.slice(2);
  if (!siteDir || !artifactDir) throw new Error('usage: axe_test.js SITE_DIR ARTIFACT_DIR');
  fs.mkdirSync(artifactDir, { recursive: true });
  const server = await browser.serve(siteDir);
  const report = [];
  const failures = [];
  const check = async (page, width, where) => {
    for (const violation of await checkPage(page)) {
      const line = `${where} at ${width} px: ${violation.impact} ${violation.id}: ` +
                   `${violation.help} (${violation.targets.join(', ')})`;
      report.push(line);
      if (violation.impact === 'serious' || violation.impact === 'critical') failures.push(line);
    }
  };
  try {
    for (const width of [1280, 390]) {
      const phone = width < 600;
      const session = await browser.launch({ width, height: phone ? 844 : 900 });
      try {
        const { page } = await browser.openPage(session.context, server.url);
        await check(page, width, 'the start screen');
        await page.keyboard.press('Enter');
        await until(page, 'the menu', onMenu);
        await check(page, width, 'the menu');
        await page.keyboard.press('Enter');  // the marker starts on Welcome
        for (let wait = 0; wait < 300; wait++) {
          if ((await textLines(page)).includes(welcomeFirst)) break;
          await page.waitForTimeout(50);
        }
        await check(page, width, 'an article');
        await page.keyboard.press('Escape');
        await until(page, 'back on the menu', onMenu);
        for (let step = 0; step < 6; step++) await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
        await page.waitForTimeout(3000);
        await check(page, width, 'the gallery');
      } finally {
        await session.close();
      }
    }
  } finally {
    server.close();
  }
  fs.writeFileSync(path.join(artifactDir, 'axe-web.txt'), report.join('\n') + '\n');
  console.log(`${report.length} findings, ${failures.length} serious or critical`);
  if (failures.length > 0) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
