#!/usr/bin/env bash
# Fuzzes the music player for SECONDS: builds the fuzz target in a clang
# build of its own (build/fuzz, libFuzzer's coverage and the sanitizers in all
# of it, libxmp included), seeds it with the damaged modules the tests play,
# the issue's own music and the game modules the tests fetch, and runs it.
# Fails on a crash, a sanitizer report, a leak, or an input that takes over a
# minute; the input is kept in build/fuzz/artifacts/.
#
#   fuzz/run.sh SECONDS [GAME_MODULES_FOLDER]
#
# TESSARON_SMOKE=1 (the docs' tests set it) fuzzes 2 seconds, whatever
# SECONDS says: the same build and run, short.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS [GAME_MODULES_FOLDER]}
[ -z "${TESSARON_SMOKE:-}" ] || seconds=2
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
modules=${2:-$root/build/release/test-modules}

command -v clang++ >/dev/null || { echo "fuzz/run.sh: clang++ is missing (tools/setup-tests.sh installs it)" >&2; exit 1; }
mkdir -p "$build"
exec 9>"$build/.lock"
flock 9  # one run at a time in this build folder

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DTESSARON_SANITIZE=ON -DTESSARON_FUZZ=ON -DTESSARON_SDL=OFF -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target tessaron_player_fuzzer tessaron_fuzz_seeds -j2 >/dev/null

# The seeds: the damaged modules, the issue's music, and the game modules
# (fetched here when no build of the tests has them).
seeds=$build/seeds
mkdir -p "$seeds" "$build/corpus" "$build/artifacts"
"$build/bin/tessaron_fuzz_seeds" "$seeds"
if [ ! -d "$modules/usr" ]; then
  modules=$build/game-modules
  if [ ! -d "$modules/usr" ]; then
    mkdir -p "$modules"
    (cd "$modules" && apt-get download tecnoballz-data circuslinux-data >/dev/null 2>&1) || true
    for deb in "$modules"/*.deb; do [ -f "$deb" ] && dpkg-deb -x "$deb" "$modules" && rm "$deb"; done
  fi
fi
cp "$root/content/music/MUSIC.mod" "$seeds/issue-music.mod"
find "$modules" -name '*.mod' -exec cp {} "$seeds/" \; 2>/dev/null || true
echo "fuzz/run.sh: $(ls "$seeds" | wc -l) seeds, $(ls "$build/corpus" | wc -l) inputs in the corpus, $seconds s"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
"$build/bin/tessaron_player_fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$build/corpus" "$seeds"
