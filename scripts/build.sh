#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
build_type=${BUILD_TYPE:-RelWithDebInfo}
config=${QD_BUILD_CONFIG:-$root/config/local.json}

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DQD_BUILD_CONFIG="$config" "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -- -j"${JOBS:-$(nproc)}" | grep -v '^\[' || true
# Surface a failed build: grep swallows ninja's exit status.
cmake --build "$build" >/dev/null
