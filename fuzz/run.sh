#!/usr/bin/env bash
# Fuzzes one target for SECONDS: builds it in a clang build of its own
# (build/fuzz, libFuzzer's coverage and the sanitizers in all of it, libxmp
# included), seeds it and runs it. Fails on a crash, a sanitizer report, a
# leak, or an input over the target's time or memory budget; the input is
# kept in build/fuzz/artifacts/.
#
#   fuzz/run.sh [TARGET] SECONDS [GAME_MODULES_FOLDER]
#
# TARGET: player (the default; any module as the issue's music, seeded with
# the damaged modules the tests play, the issue's music and the game modules
# the tests fetch), ansi (any file through --render-ansi, seeded with the
# gallery's screens), script (any headless script, seeded with the
# walkthroughs), options (any command line) or address (any address of a
# page, as --open and the page's address take it).
set -euo pipefail
target=player
case "${1:-}" in
  player | ansi | script | options | address) target=$1; shift ;;
esac
usage="usage: fuzz/run.sh [player | ansi | script | options | address] SECONDS [GAME_MODULES_FOLDER]"
seconds=${1:?$usage}
# TESSARON_SMOKE=1 (the docs' tests set it) fuzzes 2 seconds, whatever
# SECONDS says: the same build and run, short.
[ -z "${TESSARON_SMOKE:-}" ] || seconds=2
# The tree the script lies in, whatever links led here: the docs' tests run
# it through a linked copy of the tree, and build/fuzz is configured for one.
root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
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
cmake --build "$build" --target "tessaron_${target}_fuzzer" tessaron_fuzz_seeds -j2 >/dev/null

# Each target's seeds and what it learns: the player's in seeds/ and
# corpus/, the others' in seeds-TARGET/ and corpus-TARGET/.
suffix=${target/#player/}
seeds=$build/seeds${suffix:+-$suffix}
corpus=$build/corpus${suffix:+-$suffix}
mkdir -p "$seeds" "$corpus" "$build/artifacts"
"$build/bin/tessaron_fuzz_seeds" "$seeds" "$target"
case $target in
  player)
    # The game modules, fetched here when no build of the tests has them.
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
    # 20 s of music an input: a minute is a hang; libxmp's buffers are large.
    budget=(-timeout=60 -rss_limit_mb=2048) ;;
  ansi)
    cp "$root"/content/ansi/*.ans "$seeds/"
    # Large enough for files taller than the tall picture's most rows.
    budget=(-timeout=10 -rss_limit_mb=1024 -max_len=65536) ;;
  script)
    cp "$root/host/export/walkthrough.script" "$root/tests/web/walk.script" "$seeds/"
    budget=(-timeout=10 -rss_limit_mb=512) ;;
  options | address)
    budget=(-timeout=10 -rss_limit_mb=512) ;;
esac
echo "fuzz/run.sh: $target, $(ls "$seeds" | wc -l) seeds, $(ls "$corpus" | wc -l) inputs in the corpus, $seconds s"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
"$build/bin/tessaron_${target}_fuzzer" -max_total_time="$seconds" "${budget[@]}" \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus" "$seeds"
