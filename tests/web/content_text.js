// What the content says, read from content/ the way the tests need
// it: the lines of an article's page as a reader sees them, and the menu's
// labels.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const kContent = path.join(__dirname, '..', '..', 'content');

// The non-blank lines of page `page` of content/articles/`file`, without
// their colour marks, with blanks as the text layer shows them.
function articlePageLines(file, page) {
  const text = fs.readFileSync(path.join(kContent, 'articles', file), 'utf8');
  const pages = text.split(/^== page \d+\n/m).slice(1);
  return pages[page - 1].split('\n')
    .filter((line) => !line.startsWith('#'))
    .map((line) => line.replace(/\{\d+\}/g, '').replace(/\s+/g, ' ').trim())
    .filter((line) => line !== '');
}

// The ten labels of the menu, top to bottom (content/names.txt).
function menuLabels() {
  const text = fs.readFileSync(path.join(kContent, 'names.txt'), 'utf8');
  const labels = [];
  for (const match of text.matchAll(/^label_(\d+)\s*=\s*(.*)$/gm)) {
    labels[Number(match[1]) - 1] = match[2].trim();
  }
  return labels;
}

module.exports = { articlePageLines, menuLabels };
