#!/usr/bin/env bash
# Builds and runs every test, each tier once (docs/testing.md): the release
# build, with the web edition, and all its tests; then the build with
# AddressSanitizer and UndefinedBehaviorSanitizer and its unit and
# integration tests. The set-up steps are a line each, with their output in
# build/test-all.log; the tests print as they run.
set -euo pipefail
cd "$(dirname "$0")/.."
steps_log=$PWD/build/test-all.log
. tools/steps.sh
mkdir -p build
: >"$steps_log"
# What building needs, then what the tests need (browser, emscripten, test
# tools), which running the issue alone does not.
step "Installing the packages the build needs" bash tools/setup-debian.sh
step "Installing the packages the tests need" bash tools/setup-tests.sh
for preset in release debug-asan; do
  # tools/run-issue.sh may have configured the release build without tests.
  step "Configuring $preset" cmake --preset "$preset" -DBUILD_TESTING=ON
  step "Building $preset" cmake --build --preset "$preset"
  echo "=== Testing $preset"
  ctest --preset "$preset"
done
