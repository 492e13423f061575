#!/usr/bin/env bash
# Builds and runs every test: the release build, then the build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# What building needs, then what the tests need (browser, emscripten, test
# tools), which running the issue alone does not.
bash tools/setup-debian.sh
bash tools/setup-tests.sh
for preset in release debug-asan; do
  echo "=== $preset"
  # tools/run-issue.sh may have configured the release build without tests.
  cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
