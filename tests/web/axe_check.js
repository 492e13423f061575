// axe-core, the accessibility engine, run in a page that playwright-core
// drives: its violations with their impact and where they are.
'use strict';

const axeSource = require.resolve('axe-core/axe.min.js');

// The page's violations: [{ id, impact, help, targets }].
async function checkPage(page) {
  await page.addScriptTag({ path: axeSource });
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((violation) => ({
      id: violation.id,
      impact: violation.impact,
      help: violation.help,
      targets: violation.nodes.slice(0, 5).map((node) => node.target.join(' ')),
    }));
  });
  return violations;
}

module.exports = { checkPage };
