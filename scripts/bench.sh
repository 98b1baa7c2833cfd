#!/usr/bin/env bash
# Runs every benchmark and prints one table: benchmark, goal, figure (the
# median of 3 runs), met or not, with the machine's load before and after.
# The goals are bench/goals.tsv. Timings are no tests: this is not part of the
# test command.
#
#   scripts/bench.sh                       # every benchmark
#   scripts/bench.sh 'BM_Market|BM_Quote'  # those whose names match
#
# It builds in a Release tree of its own (BENCH_BUILD_DIR, default
# build-bench/; configured once, later runs only rebuild) and pins the
# benchmarks to one core (BENCH_CORE, default the last one). TZ is left as it
# is: the benchmarks that depend on it set it themselves and say so in their
# names. The JSON results stay in BENCH_OUT (default a fresh temporary folder).
# Exit code 0 when every goal is met.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
core=${BENCH_CORE:-$(($(nproc) - 1))}
filter=${1:-.}
out=${BENCH_OUT:-$(mktemp -d -t qd_bench.XXXXXX)}
mkdir -p "$out"

BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh" qd_bench order_book_quotes bench_goal_table

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runs=(--benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  --benchmark_out_format=json)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "Running the benchmarks on core $core (results in $out) ..."
taskset -c "$core" "$build/bench/qd_bench" "${runs[@]}" --benchmark_out="$out/qd_bench.json" \
  >"$out/qd_bench.txt" 2>&1
taskset -c "$core" "$build/bench/order_book_quotes" "${runs[@]}" --benchmark_out="$out/order_book_quotes.json" \
  >"$out/order_book_quotes.txt" 2>&1
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo "Release build, one core (core $core of $(nproc)), medians of 3; load average (1, 5, 15 min) $load_before" \
  "before, $load_after after"
# A filter that matches nothing of a program leaves no results of it.
results=()
for f in "$out/qd_bench.json" "$out/order_book_quotes.json"; do [[ -s "$f" ]] && results+=("$f"); done
"$build/bench/bench_goal_table" "$root/bench/goals.tsv" "${results[@]}"
