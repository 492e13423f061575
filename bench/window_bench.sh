#!/usr/bin/env bash
# Figures of the window host under Xvfb, in a 640 x 480 window: CPU share of
# one core on a static screen (the device question waiting for a key) and
# with the menu animating (silent, then with music on the Sound Blaster),
# peak resident memory, and the time from start to the first frame shown.
# Prints the figures; asserts nothing. docs/performance.md keeps them.
#
#   bash bench/window_bench.sh [path/to/tessaron]    (default build/release/bin/tessaron)
#
# Needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/bin/tessaron}")
seconds=10
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing" >&2; exit 1; }
done

display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window_bench: no free X display" >&2; exit 1; }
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
export DISPLAY=$display SDL_AUDIODRIVER=dummy TESSARON_STATS=1

# CPU time of process $1 in nanoseconds: the scheduler's exact run time of
# each of its threads (the tick-sampled utime/stime overcharge a program that
# wakes on timers).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum }'; }
# CPU share of one core used by process $1 over the next $seconds seconds,
# and the display server's share meanwhile (drawing what the window sends).
cpu_share() {
  local before after xbefore xafter
  before=$(cpu_ns "$1")
  xbefore=$(cpu_ns "$xvfb_pid")
  sleep "$seconds"
  after=$(cpu_ns "$1")
  xafter=$(cpu_ns "$xvfb_pid")
  awk -v d=$((after - before)) -v x=$((xafter - xbefore)) -v s="$seconds" \
    'BEGIN { printf "%.2f %% of a core (Xvfb %.2f %%)", d / s / 1e7, x / s / 1e7 }'
}
wait_for_window() {
  for _ in $(seq 100); do
    window=$(xdotool search --name "^Tessaron" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "window_bench: the window did not open" >&2
  cat "$work/stderr" >&2
  exit 1
}

# One run: $1 = label of the menu figure, $2.. = options. The directory
# holds the issue's music when the run plays it.
run() {
  local label=$1
  shift
  rm -f "$work"/*
  [ "$label" = "menu with music" ] && cp "$(dirname "$program")/MUSIC.mod" "$work/"
  local launched
  launched=$(date +%s%3N)
  (cd "$work" && exec "$program" --scale 2 "$@" >"$work/stdout" 2>"$work/stderr") &
  program_pid=$!
  wait_for_window
  sleep 3  # the start-up fades are over
  if [ "$label" = "menu" ]; then
    echo "static screen (device question): $(cpu_share "$program_pid")"
    xdotool windowfocus "$window" type 2
    xdotool key Return
    sleep 3
  else
    sleep 1
  fi
  echo "$label: $(cpu_share "$program_pid")"
  echo "peak RSS: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$program_pid/status")"
  xdotool windowfocus "$window" key Escape
  wait "$program_pid" || true
  program_pid=""
  local first
  first=$(sed -n 's/.*the first at \([0-9]*\) ms.*/\1/p' "$work/stderr")
  echo "start to first frame: $((first - launched)) ms"
  sed -n 's/.*drawn by \(.*\)/drawn by: \1/p' "$work/stderr"
}

echo "== $(nproc) cores: $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)"
echo "== silent (--no-soundblaster, no sound chosen)"
run "menu" --no-soundblaster
echo "== music (--soundblaster, MUSIC.mod)"
run "menu with music" --soundblaster
