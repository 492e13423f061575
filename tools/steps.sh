# Sourced by the commands a reader runs (tools/run-issue.sh,
# tools/test-all.sh): each step of the set-up is one line on the screen, and
# what it prints (apt's, CMake's, the compiler's) goes to a log, shown when
# the step fails. Set steps_log to the log's path before the first step.

# step TITLE COMMAND...: runs COMMAND with its output in the log, and says how
# it went; on a failure shows the step's output (its last 100 lines) and
# ends the script with the step's status.
step() {
  local title=$1 started=$SECONDS first status
  shift
  mkdir -p "$(dirname "$steps_log")"
  first=$(($( (cat "$steps_log" 2>/dev/null || true) | wc -l) + 1))
  printf '%s ... ' "$title"
  echo "=== $title: $*" >>"$steps_log"
  set +e
  (
    set -e
    "$@"
  ) </dev/null >>"$steps_log" 2>&1
  status=$?
  set -e
  if [ "$status" -eq 0 ]; then
    echo "done ($((SECONDS - started)) s)"
    return 0
  fi
  echo "FAILED (exit $status)"
  echo "--- what it printed (the whole log: $steps_log):"
  tail -n +"$((first + 1))" "$steps_log" | tail -n 100
  exit "$status"
}
