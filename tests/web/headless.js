// The native program's headless run, whose trace the browser runs are
// compared with.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// A headless run of the native program `tessaron` with `files` (name to
// contents) as the directory, and the trace it writes.
function headlessTrace(tessaron, files, scriptText, extraArguments) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaron-headless-'));
  try {
    for (const [name, contents] of Object.entries(files)) {
      fs.writeFileSync(path.join(directory, name), contents);
    }
    fs.writeFileSync(path.join(directory, 'script.txt'), scriptText);
    let status = 0;
    try {
      execFileSync(path.resolve(tessaron), ['--headless', '--issue-dir', directory, '--script', 'script.txt',
                              '--trace', 'trace.txt', ...extraArguments],
                   { cwd: directory, stdio: 'pipe' });
    } catch (error) {
      status = error.status;
    }
    const lines = fs.readFileSync(path.join(directory, 'trace.txt'), 'utf8').split('\n')
      .filter((line) => line !== '');
    return { lines, status };
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

module.exports = { headlessTrace };
