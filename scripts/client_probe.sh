#!/usr/bin/env bash
# Measures the client at its start-up and sign-in: starts the local broker,
# runs the client probe in a fresh profile (the real start-up, then the demo
# customer's sign-in) and prints when the sign-in window was first painted
# (from the launch), the longest GUI-thread tasks of both phases, then of
# QD_PROBE_LIVE_SECONDS (default 60) of live quotes at the main window, each
# with its longest time busy without a paint and the stretches an outside
# 1 ms timer saw, and /proc/<pid>/status memory figures at the sign-in
# window, at the signed-in main window and after the live quotes.
# Offscreen unless QT_QPA_PLATFORM says otherwise; on an X display:
#   xvfb-run -a env QT_QPA_PLATFORM=xcb bash scripts/client_probe.sh
# Optional: BUILD_DIR (default build/; a Release tree gives the figures that
# count); HEAPTRACK=1 runs the probe under heaptrack (output: HEAPTRACK_OUT),
# ending it at the signed-in main window so that what heaptrack lists as
# leaked is what that window holds. PERF=1 runs it under perf record
# (output: PERF_OUT) with samples stamped in CLOCK_MONOTONIC, the clock of the
# "monotonic" range printed with each slow task: `perf report -i <out>
# --time <from>,<to>` shows what that task spent its time on. The system's
# libraries keep no frame pointers: PERF_CALL_GRAPH=dwarf gives whole stacks.
# Each memory figure comes with where it lies (main heap, thread arenas,
# other anonymous mappings, the largest files) and each allocator arena's
# free and held kB. QD_PROBE_LIST_ANON=1 lists every large anonymous mapping
# with its resident kB; QD_PROBE_TRIM_FIRST=1 also shows the figures after a
# malloc_trim (how much of the free memory was still resident).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
config=${QD_BUILD_CONFIG:-$root/config/local.json}

"$root/scripts/build.sh" client_probe local_broker

work=$(mktemp -d -t qd_probe.XXXXXX)
# shellcheck source=scripts/local_broker.sh
source "$root/scripts/local_broker.sh"
trap 'stop_local_broker; rm -rf "$work"' EXIT
start_local_broker "$build/broker/local_broker" "$config" "$work/broker.log"

# A fresh profile: no stored universe, preferences or database.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [[ "${PERF:-0}" == 1 ]]; then
  perf record -k CLOCK_MONOTONIC -F "${PERF_FREQUENCY:-2000}" --call-graph "${PERF_CALL_GRAPH:-fp}" -o "${PERF_OUT:-/tmp/client_probe.perf}" \
    "$build/tools/client_probe/client_probe"
elif [[ "${HEAPTRACK:-0}" == 1 ]]; then
  out=${HEAPTRACK_OUT:-/tmp/client_probe}
  QD_PROBE_END_AT_MAIN=1 heaptrack -o "$out" "$build/tools/client_probe/client_probe"
else
  QD_PROBE_LAUNCHED_AT=$(date +%s%N) "$build/tools/client_probe/client_probe"
fi
