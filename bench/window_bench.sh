#!/usr/bin/env bash
# Figures of the window host under Xvfb, in a 640 x 480 window: CPU share of
# one core on a static screen (the device question waiting for a key) and
# with the menu animating (silent, then with music on the Sound Blaster),
# peak resident memory, the time from start to the first frame shown, the
# menu's frame rate and the audio underruns over the music run, the music's
# start latency, the start-up's time against its own waits, the time to
# close, and the intro's CPU share and memory; and the menu in the CRT look
# (--look crt) beside the sharp one. Prints the figures; asserts
# nothing. docs/performance.md keeps them.
#
#   bash bench/window_bench.sh [path/to/tessaron]    (default build/release/bin/tessaron)
#
# BENCH_MUSIC_SECONDS (default 60) sets how long the music run lasts;
# BENCH_RUNS (default 15) how many runs the timings take (0: none). Needs Xvfb,
# xdotool and python3. TESSARON_SMOKE=1 (the docs' tests set it) makes it one
# round: every figure over 1 s, the music run as short, the timings once.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/bin/tessaron}")
intro=$(dirname "$program")/intro.exe
seconds=10
music_seconds=${BENCH_MUSIC_SECONDS:-60}
runs=${BENCH_RUNS:-15}
if [ -n "${TESSARON_SMOKE:-}" ]; then
  seconds=1 music_seconds=1 runs=1
fi
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing" >&2; exit 1; }
done

display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window_bench: no free X display" >&2; exit 1; }
work=$(mktemp -d)
# The CPU shares for comparing the looks, kept across runs (run empties $work).
figures=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work" "$figures"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy TESSARON_STATS=1

# CPU time of process $1 in nanoseconds: the scheduler's exact run time of
# each of its threads, summed in the shell's 64-bit integers (awk's sums are
# floating point and print large ones in exponent form).
cpu_ns() {
  local sum=0 run _
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$stat" 2>/dev/null || continue
    sum=$((sum + run))
  done
  echo "$sum"
}
# The same in clock ticks, as sampled into utime and stime (fields 14 and
# 15 of /proc/PID/stat; the name before them has no spaces here).
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }
# CPU share of one core used by process $1 over the next $seconds seconds,
# and the display server's share meanwhile (drawing what the window sends);
# last the process's share by the sampled ticks, for comparison.
cpu_share() {
  local before after xbefore xafter ticks_before ticks_after
  before=$(cpu_ns "$1")
  xbefore=$(cpu_ns "$xvfb_pid")
  ticks_before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ns "$1")
  xafter=$(cpu_ns "$xvfb_pid")
  ticks_after=$(cpu_ticks "$1")
  # Hundredths of a per cent: nanoseconds / seconds / 1e5.
  local own=$(((after - before) / seconds / 100000)) x=$(((xafter - xbefore) / seconds / 100000))
  local ticks=$(((ticks_after - ticks_before) * 10000 / $(getconf CLK_TCK) / seconds))
  echo "$own" >"$figures/last"
  printf "%d.%02d %% of a core (Xvfb %d.%02d %%; by ticks %d.%02d %%)" $((own / 100)) \
    $((own % 100)) $((x / 100)) $((x % 100)) $((ticks / 100)) $((ticks % 100))
}
peak_rss() { awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$1/status"; }
# Waits for a window whose name starts with $1 of process $program_pid.
wait_for_window() {
  for _ in $(seq 100); do
    window=$(xdotool search --name "^$1" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "window_bench: the window did not open" >&2
  cat "$work/stderr" >&2
  exit 1
}

# The menu's frames over the music run, from its trace: each ends with a
# 10 ms wait; the rate they came at against that.
marker_rate() {
  awk '$2 == "wait" && $3 == 10 { if (!first) first = $1; last = $1; n++ }
       END { if (n < 2) { print "no menu frames"; exit }
             nominal = (n - 1) * 10
             printf "%d frames in %d ms, %.2f %% off the nominal 100 a second", n, last - first,
                    ((last - first) / nominal - 1) * 100 }' "$1"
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
  (cd "$work" && exec "$program" --scale 2 --trace "$work/trace" "$@" >"$work/stdout" \
    2>"$work/stderr") &
  program_pid=$!
  wait_for_window Tessaron
  sleep 3  # the start-up fades are over
  if [ "$label" = "menu" ] || [ "$label" = "menu, CRT look" ]; then
    echo "static screen (device question): $(cpu_share "$program_pid")"
    xdotool windowfocus "$window" type 2
    xdotool key Return
    sleep 3
  else
    sleep 1
  fi
  echo "$label: $(cpu_share "$program_pid")"
  cp "$figures/last" "$figures/$label"
  if [ "$label" = "menu with music" ]; then
    sleep $((music_seconds > seconds + 4 ? music_seconds - seconds - 4 : 0))
    echo "menu frames over the music run: $(marker_rate "$work/trace")"
  fi
  echo "peak RSS: $(peak_rss "$program_pid")"
  xdotool windowfocus "$window" key Escape
  wait "$program_pid" || true
  program_pid=""
  local first
  first=$(sed -n 's/.*the first at \([0-9]*\) ms.*/\1/p' "$work/stderr")
  echo "start to first frame: $((first - launched)) ms"
  sed -n 's/^tessaron: \([0-9]*\) frames presented.*drawn by \([^;]*\);.*/frames presented: \1, drawn by: \2/p' \
    "$work/stderr"
  sed -n 's/^tessaron: audio \(.*\)/audio device: \1/p' "$work/stderr"
  sed -n 's/.*; \([0-9]* audio underruns.*\)/\1/p' "$work/stderr"
}

# The intro on its own in a 640 x 480 window, well into its animation.
run_intro() {
  (cd "$work" && exec "$intro" >/dev/null 2>"$work/stderr") &
  program_pid=$!
  wait_for_window "Tessaron 7"
  xdotool windowsize "$window" 640 480
  sleep 2
  echo "intro at 640 x 480: $(cpu_share "$program_pid")"
  echo "intro peak RSS: $(peak_rss "$program_pid")"
  kill "$program_pid"
  wait "$program_pid" || true
  program_pid=""
}

echo "== $(nproc) cores: $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)"
echo "== load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== silent (--no-soundblaster, no sound chosen)"
run "menu" --no-soundblaster --look sharp
echo "== the CRT look (--look crt, silent)"
run "menu, CRT look" --no-soundblaster --look crt
sharp=$(cat "$figures/menu")
crt=$(cat "$figures/menu, CRT look")
if [ "$sharp" -gt 0 ]; then
  ratio=$((crt * 100 / sharp))
  echo "menu CPU, CRT look against sharp: $((ratio / 100)).$(printf %02d $((ratio % 100))) times"
fi
echo "== music (--soundblaster, MUSIC.mod, ${music_seconds} s)"
run "menu with music" --soundblaster --look sharp
if [ "$runs" -gt 0 ]; then
  echo "== timings ($runs runs each)"
  python3 bench/window_timing.py "$program" "$runs"
fi
if [ -x "$intro" ]; then
  echo "== intro"
  run_intro
fi
echo "== load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
