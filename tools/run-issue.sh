#!/usr/bin/env bash
# Builds the issue (the program, its intro, its icon and manual page; no
# tests) and runs it, installing only what building and running need
# (tools/setup-debian.sh; tools/test-all.sh installs the rest). Each step is
# one line; what apt and the compiler print goes to build/run-issue.log,
# shown when a step fails. The program finds its issue's directory
# (MUSIC.mod, intro.exe) beside itself, so it runs from the current
# directory; extra arguments go to tessaron.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps_log=$root/build/run-issue.log
. "$root/tools/steps.sh"
mkdir -p "$root/build"
: >"$steps_log"

step "Installing the packages the build needs (apt-get, when any is missing)" \
  bash "$root/tools/setup-debian.sh"

configure() {
  cd "$root"
  # A new build tree is configured without the tests, whose packages are
  # not installed here; an existing one keeps its own choice.
  local testing=()
  [ -f build/release/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
  cmake --preset release "${testing[@]}"
}
step "Configuring the build" configure
step "Building the program and its intro (minutes the first time)" \
  cmake --build "$root/build/release" -j2 --target tessaron intro install_files
echo "Starting build/release/bin/tessaron"
exec "$root/build/release/bin/tessaron" "$@"
