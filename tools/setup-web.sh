#!/usr/bin/env bash
# Installs what the web edition's build and browser tests need, when any is
# missing: Debian's emscripten, chromium and firefox-esr, Node.js with npm, and
# the pinned browser drivers of tests/web (playwright-core for chromium,
# puppeteer-core for Firefox; neither downloads a browser).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/apt-install.sh

packages=(emscripten chromium nodejs)
# The second browser engine of the tests, and a sound server for it: headless
# Firefox plays sound only through one (tests/web/firefox.js).
packages+=(firefox-esr pulseaudio)
command -v npm >/dev/null 2>&1 || packages+=(npm)
install_missing "${packages[@]}"

# The drivers, exactly as the lock file has them; neither downloads a browser
# (puppeteer-core is told so too).
installed_as_locked() {
  node -e '
    for (const name of ["playwright-core", "puppeteer-core"]) {
      const locked = require("./tests/web/package-lock.json").packages["node_modules/" + name];
      const installed = require("./tests/web/node_modules/" + name + "/package.json");
      if (locked.version !== installed.version) process.exit(1);
    }' 2>/dev/null
}
if ! installed_as_locked; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
