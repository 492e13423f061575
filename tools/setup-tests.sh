#!/usr/bin/env bash
# Installs, on top of tools/setup-debian.sh's packages, what the tests, the
# fuzz target and the web edition need, when any is missing. Uses apt-get as
# root (through sudo when needed). tools/test-all.sh runs it; running the
# issue does not need it.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/apt-install.sh"

# The tests' tools. Add a line of your own for a new test's package.
packages=(
  clang                   # the fuzz target (libFuzzer)
  libgtest-dev googletest
  xvfb xdotool x11-apps imagemagick   # the window test
  ansilove                # real-world ANSI files for the renderer test
  desktop-file-utils      # the install test validates the desktop entry
  clang-format            # the layout check of the C++ tree (format.check)
  reuse                   # every file's licence (licences.reuse)
  dosbox nasm             # the side-by-side benchmark (bench/dosbox_compare.py)
  # --record's film (the program builds without it when they are missing),
  # and ffmpeg's tools, with which its tests decode the film
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev ffmpeg
)

install_missing "${packages[@]}"

# The web edition: emscripten, chromium and the browser tests' driver.
bash "$(dirname "$0")/setup-web.sh"
