#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $BUILD_DIR): the targets
# given as arguments, else all of them. The run command and the test command
# share this one tree and its build type.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
build_type=${BUILD_TYPE:-Check}
config=${QD_BUILD_CONFIG:-$root/config/local.json}

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Precompiled headers are cacheable only with these; the base folder lets
  # clones in other folders (CI's, a second work tree) share the cache.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi

# The test command (CI) builds with warnings as errors; a tree configured
# without them keeps its setting until it is configured afresh.
werror=${QD_WARNINGS_AS_ERRORS:-OFF}

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" \
    -DQD_BUILD_CONFIG="$config" "${launcher[@]}" >/dev/null
fi
# -l keeps ninja near the machine's cores when other builds run beside it;
# QD_LOAD_LIMIT overrides it (a build pinned to some cores with taskset
# beside another one measures its own cost without waiting on the other's load).
targets=()
(($#)) && targets=(--target "$@")
# The progress lines are dropped; ninja's own status is the script's.
set +e
cmake --build "$build" "${targets[@]}" -- -j"${JOBS:-$(nproc)}" -l"${QD_LOAD_LIMIT:-$(($(nproc) + 2))}" | grep -v '^\['
status=${PIPESTATUS[0]}
set -e
exit "$status"
