#!/usr/bin/env bash
# Installs what the web edition's build and browser tests need, when any is
# missing: Debian's emscripten and chromium, Node.js with npm, and the pinned
# browser driver of tests/web (playwright-core, which downloads no browser).
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(emscripten chromium nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The driver, exactly as the lock file has it.
installed_as_locked() {
  node -e '
    const locked = require("./tests/web/package-lock.json").packages["node_modules/playwright-core"];
    const installed = require("./tests/web/node_modules/playwright-core/package.json");
    process.exit(locked.version === installed.version ? 0 : 1);' 2>/dev/null
}
if ! installed_as_locked; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
