#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/CMakeLists.txt names them and their seed
# folders under fuzz/corpus/) with clang and runs each for a bounded time from
# its seeds, then prints each target's runs and findings. The normal tree
# builds the same code as replay programs over the seeds (CTest fuzz_replay.*);
# this script is not part of the tests or CI.
#
#   scripts/fuzz.sh                 # every target, 60 s each
#   FUZZ_SECONDS=300 scripts/fuzz.sh fuzz_quote_frames
#
# Findings (crash-*, timeout-*, leak-*, oom-*) land in $FUZZ_BUILD_DIR/findings/.
# Reproduce one with: $FUZZ_BUILD_DIR/fuzz/<target> <file>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
targets=("$@")

# The compiler and its fuzzing runtime are only needed here, so the setup
# script installs them only when asked (CI does not).
"$root/scripts/setup.sh" clang libclang-rt-14-dev

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQD_FUZZ=ON "${launcher[@]}" >/dev/null
fi
if ((${#targets[@]})); then
  cmake --build "$build" -j"$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j"$jobs" --target fuzz_targets
fi

# "<target> <corpus folder>" lines, written when the tree is configured.
declare -A corpus
while read -r name folder; do corpus[$name]=$folder; done <"$build/fuzz/targets.txt"
((${#targets[@]})) || mapfile -t targets < <(cut -d' ' -f1 "$build/fuzz/targets.txt")

findings=$build/findings
mkdir -p "$findings"
status=0
summary=()
for target in "${targets[@]}"; do
  if [[ -z ${corpus[$target]:-} ]]; then
    echo "!! $target is not a fuzz target (see $build/fuzz/targets.txt)"
    status=1
    continue
  fi
  seeds=$root/fuzz/corpus/${corpus[$target]}
  # New inputs go to a working corpus in the build tree; the committed seeds stay as they are.
  work=$build/corpus/$target
  mkdir -p "$work"
  log=$build/logs/$target.log
  mkdir -p "$(dirname "$log")"
  echo "== $target: ${seconds}s from $seeds"
  result=ok
  set +e
  "$build/fuzz/$target" "$work" "$seeds" -max_total_time="$seconds" -max_len=70000 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 >"$log" 2>&1
  code=$?
  set -e
  grep -E '^(Done |SUMMARY|==[0-9]+==ERROR)' "$log" || true
  if ((code != 0)); then
    echo "!! $target found a failure; see $log and $findings"
    result=FAILED
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("$(printf '%-26s %12s runs  %s' "$target" "${runs:-?}" "$result")")
done
echo "== runs in ${seconds}s each"
printf '%s\n' "${summary[@]}"
exit $status
