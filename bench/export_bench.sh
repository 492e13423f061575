#!/usr/bin/env bash
# The wall time of a whole `tessaron --export` of the issue (the headless run
# of every entry and page, and every file written), best and median of a few
# runs. Prints the figures; asserts nothing. docs/performance.md keeps them.
#
#   bash bench/export_bench.sh [path/to/tessaron] [runs]   (default build/release/bin/tessaron, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/bin/tessaron}")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # any directory: the export finds the issue's directory itself
times=()
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" --export "$work/edition-$run" >/dev/null
  end=$(date +%s%N)
  times+=($(((end - start) / 1000000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "export of the whole issue: best ${sorted[0]} ms, median ${sorted[$((runs / 2))]} ms" \
     "over $runs runs ($(du -sk "$work/edition-1" | cut -f1) KiB written)"
start=$(date +%s%N)
"$program" --export "$work/silent" --export-audio none >/dev/null
end=$(date +%s%N)
echo "export without the music: $(((end - start) / 1000000)) ms"
