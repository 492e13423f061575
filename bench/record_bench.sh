#!/usr/bin/env bash
# How long `tessaron --headless --record` takes to film the walk through the
# issue (host/export/walkthrough.script: all ten entries, two minutes of the
# run's clock, with the Sound Blaster's music), against the film's length.
# Prints the wall and CPU times, the film's length, size and pictures, and
# the machine's load, since the machine may be busy with other work. Asserts
# nothing; docs/performance.md keeps the figures.
#
#   bash bench/record_bench.sh [path/to/tessaron] [WxH]   (default build/release/bin/tessaron, 960x720)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/bin/tessaron}")
size=${2:-960x720}
script=$(realpath host/export/walkthrough.script)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "cores: $(nproc), load before: $(cut -d' ' -f1-3 /proc/loadavg)"
cd "$work"
/usr/bin/time -f "%e %U %S" -o times.txt "$program" --headless --soundblaster --child-ms 3000 \
  --script "$script" --record film.webm --record-size "$size" || true
read -r wall user system <times.txt
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 film.webm)
pictures=$(ffprobe -v error -select_streams v -count_packets -show_entries stream=nb_read_packets \
           -of csv=p=0 film.webm)
/usr/bin/time -f "%e" -o plain.txt "$program" --headless --soundblaster --child-ms 3000 \
  --script "$script" >/dev/null || true
echo "film of ${length} s at $size: $wall s wall, $user s user + $system s system CPU" \
     "($(awk -v l="$length" -v w="$wall" 'BEGIN { printf "%.2f", l / w }')x its playing time)"
echo "$pictures pictures of $(awk -v l="$length" 'BEGIN { printf "%d", l * 70 }') refreshes," \
     "$(($(stat -c %s film.webm) / 1024)) KiB"
echo "the same run without the film: $(cat plain.txt) s wall"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
