#!/usr/bin/env bash
# One folder that reads and plays: the archive edition (`tessaron --export`)
# with the web edition under play/, linked from the index and the intro's
# page. Every link is relative, so any static host serves the folder as it is.
#
# usage: bash tools/build-site.sh DIR
#
# DIR must be empty or not exist yet. The web edition is built with
# tools/build-web.sh (emscripten; slow the first time), the program with the
# release preset, unless TESSARON names a built program to export with.
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: bash tools/build-site.sh DIR" >&2
  exit 2
fi
site=$(realpath -m "$1")
repository=$(cd "$(dirname "$0")/.." && pwd)
if [ -e "$site" ] && { [ ! -d "$site" ] || [ -n "$(ls -A "$site")" ]; }; then
  echo "build-site: $1 must be an empty directory or not exist yet" >&2
  exit 2
fi

cd "$repository"
bash tools/build-web.sh
program=${TESSARON:-}
if [ -z "$program" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target tessaron -j2 >/dev/null
  program="$repository/build/release/bin/tessaron"
fi

# The web edition first: the export links play/ when it finds it there.
mkdir -p "$site/play"
cp -R build/web/site/. "$site/play/"
"$program" --export "$site" --force
echo "build-site: wrote $site (open index.html; play/ holds the web edition)"
