#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# The same tree and build type as the run command (build/, "Check": see
# CMakeLists.txt), so running both builds once.
export BUILD_DIR=${BUILD_DIR:-$root/build}
# A warning fails the build here: what lands compiles cleanly.
export QD_WARNINGS_AS_ERRORS=${QD_WARNINGS_AS_ERRORS:-ON}
"$root/scripts/build.sh"
cd "$BUILD_DIR"

# The tests leave nothing behind. CTest runs with a temporary folder and a
# home of its own standing for the system's and the user's (other processes
# of the machine never write there, so whatever is found in them afterwards
# was left by the suite); every entry makes its own folders in build/tests/tmp
# (tests/support/test_folders.h) and removes them at its end. A run that
# leaves anything in any of the three fails.
outside=$BUILD_DIR/tests/outside
entries_tmp=$BUILD_DIR/tests/tmp
rm -rf "$outside" "$entries_tmp"
mkdir -p "$outside/tmp" "$outside/home" "$entries_tmp"
status=0
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
  TMPDIR="$outside/tmp" HOME="$outside/home" QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j"$(nproc)" --timeout 300 || status=$?
# What QD_KEEP_TEST_PICTURES asks to keep stays in build/tests/tmp only.
watched=("$outside/tmp" "$outside/home")
[[ ${QD_KEEP_TEST_PICTURES:-0} != 0 ]] || watched+=("$entries_tmp")
left=$(find "${watched[@]}" -mindepth 1 -maxdepth 3 | head -50)
if [[ -n $left ]]; then
  echo "The tests left these in the temporary folder or the home they were given:"
  echo "$left"
  status=1
fi
((status == 0)) || exit "$status"
# The Windows updater runner, cross-built and tested under Wine.
"$root/scripts/updater_test.sh"
