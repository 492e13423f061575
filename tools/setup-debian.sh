#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the issue
# need, when any is missing. Uses apt-get as root (through sudo when needed).
set -euo pipefail

packages=(
  cmake g++ make pkg-config python3
  libpng-dev libsdl2-dev libx11-dev
  dpkg-dev                # apt-get source and dpkg-source, for libxmp's source
  clang                   # the fuzz target (libFuzzer)
  console-data            # the 8x16 code page 437 font
  libgtest-dev googletest
  xvfb xdotool x11-apps imagemagick   # the window test
  ansilove                # real-world ANSI files for the renderer test
  desktop-file-utils      # the install test validates the desktop entry
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev ffmpeg  # --record's film; its tests decode it
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The 8x8 font comes from python3-pcbasic, downloaded (not installed) by the
# build into its download cache (cmake/DebianCache.cmake); unless it is there
# already, make sure the package lists know it. Offline, the build says what
# is missing.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessaron
if ! compgen -G "$cache/python3-pcbasic_*.deb" >/dev/null &&
   ! apt-cache show python3-pcbasic >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq || echo "setup-debian: apt-get update failed; the build may not find python3-pcbasic" >&2
fi

# libxmp is built from Debian's source package of the version this machine
# has (cmake/Libxmp.cmake): the package lists must know the sources too. The
# source entry is derived from the existing binary one.
sources=/etc/apt/sources.list.d/debian.sources
source_entries=/etc/apt/sources.list.d/tessaron-sources.sources
if [ -f "$sources" ] && [ ! -f "$source_entries" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  sed 's/^Types: deb$/Types: deb-src/' "$sources" | $sudo tee "$source_entries" >/dev/null
  $sudo apt-get update -qq
fi

# The web edition: emscripten, chromium and the browser tests' driver.
bash "$(dirname "$0")/setup-web.sh"
