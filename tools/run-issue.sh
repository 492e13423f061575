#!/usr/bin/env bash
# Builds the issue and runs it from its directory (the program with MUSIC.mod
# and intro.exe beside it). Extra arguments go to tessaron.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release
cd build/release/bin
exec ./tessaron "$@"
