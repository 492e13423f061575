#!/usr/bin/env bash
# Builds the web edition with Debian's emscripten into build/web, optimised
# for size (every reader downloads it); the page's folder is build/web/site.
# Run tools/setup-web.sh first on a new machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript modules through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B build/web -DTESSARON_WEB=ON -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build/web -j2
