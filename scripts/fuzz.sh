#!/usr/bin/env bash
# Builds the libFuzzer targets (socket receive paths, trading rules, REST reply
# envelope, console structure text, history and universe replies read from their text, entered text fitted to
# a field, bank logo bytes) with clang and runs
# each for a bounded time from the seed corpus under fuzz/corpus/.
# Not part of the tests or CI.
#
#   scripts/fuzz.sh                 # every target, 60 s each
#   FUZZ_SECONDS=300 scripts/fuzz.sh fuzz_quote_frames
#
# Findings (crash-*, timeout-*, leak-*) land in $FUZZ_BUILD_DIR/findings/.
# Reproduce one with: $FUZZ_BUILD_DIR/fuzz/<target> <file>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
targets=("$@")
((${#targets[@]})) || targets=(fuzz_trade_frames fuzz_quote_frames fuzz_trading_rules fuzz_rest_envelope fuzz_structure_text
  fuzz_history_reply_text fuzz_universe_reply_text fuzz_entered_text fuzz_logo_bytes)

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
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

findings=$build/findings
mkdir -p "$findings"
status=0
for target in "${targets[@]}"; do
  seeds=$root/fuzz/corpus/${target#fuzz_}
  seeds=${seeds%_frames}
  # New inputs go to a working corpus in the build tree; the committed seeds stay as they are.
  work=$build/corpus/$target
  mkdir -p "$work"
  echo "== $target: ${seconds}s from $seeds"
  if ! "$build/fuzz/$target" "$work" "$seeds" -max_total_time="$seconds" -max_len=70000 \
      -artifact_prefix="$findings/$target-" -print_final_stats=1; then
    echo "!! $target found a failure; see $findings"
    status=1
  fi
done
exit $status
