#!/usr/bin/env bash
# Installs the Debian packages that building and running the issue need,
# when any is missing: no browser, no emscripten, no test tools (those are
# tools/setup-tests.sh's, which tools/test-all.sh runs). Uses apt-get as root
# (through sudo when needed). tools/run-issue.sh runs this alone.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/apt-install.sh"

# Building and running only. A package that only a test, a benchmark or the
# web edition needs goes into tools/setup-tests.sh instead.
packages=(
  cmake g++ make pkg-config python3
  libpng-dev libsdl2-dev libx11-dev
  dpkg-dev                # apt-get source and dpkg-source, for libxmp's source
  console-data            # the 8x16 code page 437 font
  libopusenc-dev          # the export's compressed copy of the music (Ogg Opus)
)

install_missing "${packages[@]}"

# The 8x8 font comes from python3-pcbasic, downloaded (not installed) by the
# build into its download cache (cmake/DebianCache.cmake); unless it is there
# already, make sure the package lists know it. Offline, the build says what
# is missing.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessaron
if ! compgen -G "$cache/python3-pcbasic_*.deb" >/dev/null &&
   ! apt-cache show python3-pcbasic >/dev/null 2>&1; then
  as_root apt-get update -qq || echo "setup-debian: apt-get update failed; the build may not find python3-pcbasic" >&2
fi

# libxmp is built from Debian's source package of the version this machine
# has (cmake/Libxmp.cmake): the package lists must know the sources too. The
# source entry is derived from the existing binary one.
sources=/etc/apt/sources.list.d/debian.sources
source_entries=/etc/apt/sources.list.d/tessaron-sources.sources
if [ -f "$sources" ] && [ ! -f "$source_entries" ]; then
  sed 's/^Types: deb$/Types: deb-src/' "$sources" | as_root tee "$source_entries" >/dev/null
  as_root apt-get update -qq
fi
