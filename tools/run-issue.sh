#!/usr/bin/env bash
# Builds the issue (the program, its intro, its icon and manual page; no
# tests) and runs it, installing only what building and running need
# (tools/setup-debian.sh; tools/test-all.sh installs the rest). The program
# finds its issue's directory (MUSIC.mod, intro.exe) beside itself, so it
# runs from the current directory; extra arguments go to tessaron.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup-debian.sh"

# The build's progress on one line on a terminal; warnings and errors whole.
show_progress() {
  if [ -t 1 ]; then
    local line
    while IFS= read -r line; do
      if [[ $line =~ ^\[\ *[0-9]+%\] ]]; then
        printf '\r\033[K%s' "${line:0:$((${COLUMNS:-80} - 1))}"
      else
        printf '\r\033[K%s\n' "$line"
      fi
    done
    printf '\r\033[K'
  else
    grep -v -E '^\[ *[0-9]+%\]' || true
  fi
}

started=$SECONDS
(
  cd "$root"
  # A new build tree is configured without the tests, whose packages are
  # not installed here; an existing one keeps its own choice.
  testing=()
  [ -f build/release/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
  cmake --preset release "${testing[@]}" >/dev/null
  cmake --build --preset release --target tessaron intro install_files 2>&1 | show_progress
)
echo "Built build/release/bin/tessaron and its intro in $((SECONDS - started)) s"
exec "$root/build/release/bin/tessaron" "$@"
