#!/usr/bin/env bash
# The window left on the menu with the music for a long time, under Xvfb:
# the resident memory each minute (the first minute's against the end's),
# the audio underruns the program counted, and the menu's pace minute by
# minute (its frames, one 10 ms wait each, from the run's trace, against the
# nominal 100 a second). Prints the figures; asserts nothing.
# docs/performance.md keeps them.
#
#   bash bench/window_soak.sh [--minutes N] [path/to/tessaron]
#
# N is 60 unless given (an hour); the default program is
# build/release/bin/tessaron. SDL_AUDIODRIVER is dummy unless set (disk
# writes the sound to a file, as a real device would take it). Needs Xvfb,
# xdotool and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=60
if [ "${1:-}" = "--minutes" ]; then
  minutes=${2:?window_soak: --minutes takes a number}
  shift 2
fi
[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || { echo "window_soak: --minutes takes a whole number" >&2; exit 2; }
program=$(realpath "${1:-build/release/bin/tessaron}")
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "window_soak: $tool is missing" >&2; exit 1; }
done

display=""
for n in $(seq 121 160); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window_soak: no free X display" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display TESSARON_STATS=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
[ "$SDL_AUDIODRIVER" = disk ] && export SDL_DISKAUDIOFILE=$work/sound.raw

rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
peak_mb() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

echo "== $(nproc) cores: $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)"
echo "== load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== the menu with music (--soundblaster, MUSIC.mod, SDL_AUDIODRIVER=$SDL_AUDIODRIVER) for $minutes min"
cp "$(dirname "$program")/MUSIC.mod" "$work/"
(cd "$work" && exec "$program" --soundblaster --scale 2 --trace "$work/trace" >"$work/stdout" \
  2>"$work/stderr") &
program_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "^Tessaron" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { echo "window_soak: the window did not open" >&2; cat "$work/stderr" >&2; exit 1; }
started=$(date +%s)
for minute in $(seq 1 "$minutes"); do
  sleep $((started + 60 * minute - $(date +%s)))
  kill -0 "$program_pid" 2>/dev/null || { echo "window_soak: the program ended" >&2; cat "$work/stderr" >&2; exit 1; }
  echo "minute $minute: resident $(rss_mb "$program_pid") MB, peak $(peak_mb "$program_pid") MB," \
    "load $(cut -d' ' -f1 /proc/loadavg)"
done
xdotool windowfocus "$window" key Escape
wait "$program_pid" || true
program_pid=""
sed -n 's/.*; \([0-9]* audio underruns.*\)/\1/p' "$work/stderr"
# The menu's frames minute by minute of the run's clock (the trace's first
# field, in ms): the first minute holds the start-up, so the second is the
# first full minute of the menu.
python3 - "$work/trace" <<'PY'
import sys
counts = {}
with open(sys.argv[1], encoding="latin-1") as trace:
    for line in trace:
        fields = line.split()
        if len(fields) >= 3 and fields[1] == "wait" and fields[2] == "10":
            minute = int(fields[0]) // 60000
            counts[minute] = counts.get(minute, 0) + 1
full = sorted(counts)[1:-1]  # the first holds the start-up, the last the end
if not full:
    print("menu frames: too short a run for a whole minute")
else:
    rates = [counts[m] / 60 for m in full]
    print(f"menu frames a second, minute by minute: first whole minute {rates[0]:.2f}, "
          f"last {rates[-1]:.2f}, lowest {min(rates):.2f}, highest {max(rates):.2f} "
          f"(nominal 100)")
PY
echo "== load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
