// The edition read by an accessibility engine: axe-core in Debian's chromium
// over every page of the edition, at a desktop's 1280 and a phone's 390 CSS
// pixels. A serious or critical violation fails; the lesser ones are listed.
//
// usage: node edition_axe.js TESSARON ARTIFACTS_DIR
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve, launch } = require('../web/browser.js');
const { checkPage } = require('../web/axe_check.js');

const kWidths = [1280, 390];

async function main() {
  const [tessaron, artifacts] = process.argv.slice(2);
  if (!tessaron || !artifacts) throw new Error('usage: node edition_axe.js TESSARON ARTIFACTS_DIR');
  fs.mkdirSync(artifacts, { recursive: true });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-axe-'));
  const site = path.join(work, 'edition');
  execFileSync(tessaron, ['--export', site, '--export-audio', 'none'], { stdio: 'inherit' });
  const pages = fs.readdirSync(site).filter((name) => name.endsWith('.html')).sort();
  const server = await serve(site);
  const failures = [];
  const report = [];
  try {
    for (const width of kWidths) {
      const browser = await launch({ width, height: 900 });
      try {
        const page = browser.context.pages()[0] || await browser.context.newPage();
        for (const name of pages) {
          await page.goto(server.url + name, { waitUntil: 'load' });
          const found = await checkPage(page);
          for (const violation of found) {
            const line = `${name} at ${width} px: ${violation.impact} ${violation.id}: ` +
                         `${violation.help} (${violation.targets.join(', ')})`;
            report.push(line);
            if (violation.impact === 'serious' || violation.impact === 'critical') {
              failures.push(line);
            }
          }
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(artifacts, 'axe-edition.txt'), report.join('\n') + '\n');
  console.log(`${pages.length} pages at ${kWidths.join(' and ')} px: ` +
              `${report.length} findings, ${failures.length} serious or critical`);
  if (failures.length > 0) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
