#!/usr/bin/env bash
# Runs the test command's CTest N times in a row (default 5) under load: with
# twice as many tests at once as the machine has cores, while another build
# runs beside them (a clean build of the same commit in a temporary tree,
# ccache off, restarted whenever it finishes). Stops at the first failing run
# (--keep-going: runs them all, for a sweep's rates) and prints each run's
# wall time and result; each run's output is kept in the build tree
# (stress-run-<n>.log, the last failing one also as stress-failure.log).
#
#   bash scripts/stress_test.sh [--runs N] [--load-jobs J] [--no-load] [--keep-going]
#   bash scripts/stress_test.sh --whole "tests_integration tests_pages" [--runs N] ...
#
# --whole runs each named test program whole, every test in one process as a
# developer runs it, N times (twice as many at once as there are cores, beside
# the same load build) instead of CTest's entries, and prints each program's
# failures out of N; each run's output is kept (stress-whole/<program>-<n>.log).
# --load-jobs sets the parallel jobs of the load build (default 2, the shared
# machine's rule; use the core count on a machine of your own). --no-load runs
# without the load build (when other builds load the machine anyway).
# The tree must be built first (scripts/build.sh; this script only checks it
# is up to date). Without the updater runner's Wine tests: they are not CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}

runs=5
load_jobs=2
load=1
keep_going=0
failed=0
whole=
while (($#)); do
  case "$1" in
    --runs) runs=$2; shift ;;
    --load-jobs) load_jobs=$2; shift ;;
    --no-load) load=0 ;;
    --keep-going) keep_going=1 ;;
    --whole) whole=$2; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/build.sh" >/dev/null

work=$(mktemp -d -t qd-stress.XXXXXX)
load_pid=
cleanup() {
  if [[ -n "$load_pid" ]]; then
    kill -- -"$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
  fi
  git -C "$root" worktree remove --force "$work/src" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if ((load)); then
  git -C "$root" worktree add --detach -q "$work/src" HEAD
  # Its own process group, so that the whole build ends with it.
  set -m
  (
    while true; do
      rm -rf "$work/load-build"
      CCACHE_DISABLE=1 BUILD_DIR="$work/load-build" JOBS="$load_jobs" \
        bash "$work/src/scripts/build.sh" >"$work/load.log" 2>&1 || true
    done
  ) &
  load_pid=$!
  set +m
  echo "load: a clean build with $load_jobs jobs (process group $load_pid)"
fi

jobs=$((2 * $(nproc)))
echo "commit $(git -C "$root" rev-parse --short HEAD), started $(date -u '+%F %T') UTC"
cd "$BUILD_DIR"

if [[ -n $whole ]]; then
  # As CTest runs them (cmake/qd_targets.cmake: the entries' environment
  # and folder), each in its own process with its own temporary folder.
  out=$BUILD_DIR/stress-whole
  rm -rf "$out"
  mkdir -p "$out" "$BUILD_DIR/tests/tmp"
  start=$(date +%s)
  for program in $whole; do
    for ((i = 1; i <= runs; ++i)); do echo "$program $i"; done
  done | xargs -P "$jobs" -L 1 sh -c '
    cd "$0/tests" && QT_QPA_PLATFORM=offscreen TZ=Asia/Shanghai TMPDIR="$0/tests/tmp" \
      "./$1" >"$0/stress-whole/$1-$2.log" 2>&1
    echo $? >"$0/stress-whole/$1-$2.status"' "$BUILD_DIR"
  echo "whole programs, $runs runs each, $jobs at once: $(($(date +%s) - start)) s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  for program in $whole; do
    bad=$(grep -L '^0$' "$out/$program"-*.status | wc -l)
    failed=$((failed + bad))
    echo "$program: $bad of $runs runs failed"
    for status in $(grep -L '^0$' "$out/$program"-*.status); do
      log=${status%.status}.log
      echo "  $(basename "$log") (exit $(cat "$status")):"
      grep -E '^\[  FAILED  \]|Failure|Timeout|Segmentation|Aborted' "$log" | sort -u | head -10 | sed 's/^/    /'
    done
  done
  ((failed == 0)) && exit 0
  exit 1
fi
for ((i = 1; i <= runs; ++i)); do
  start=$(date +%s)
  set +e
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 300 >"$work/run.log" 2>&1
  status=$?
  set -e
  took=$(($(date +%s) - start))
  # Every run's output stays, for the test times of the green runs too.
  cp "$work/run.log" "$BUILD_DIR/stress-run-$i.log"
  summary=$(grep -E '^[0-9]+% tests passed' "$work/run.log" || echo "no summary")
  echo "run $i/$runs: $summary in ${took} s (ctest -j$jobs, load average $(cut -d' ' -f1-3 /proc/loadavg))"
  if ((status != 0)); then
    cp "$work/run.log" "$BUILD_DIR/stress-failure.log"
    grep -E '\(Failed\)|\(Timeout\)|\(SEGFAULT\)|Exception' "$work/run.log" || true
    echo "run $i failed; its output: $BUILD_DIR/stress-failure.log"
    ((keep_going)) || exit 1
    failed=$((failed + 1))
  fi
done
if ((failed)); then
  echo "$failed of $runs runs failed"
  exit 1
fi
echo "$runs runs in a row passed"
