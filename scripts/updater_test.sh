#!/usr/bin/env bash
# Builds the Windows updater runner with mingw-w64 and runs its tests under
# Wine on a virtual X screen. scripts/test.sh runs it after the main tests;
# alone it needs the main build's pictures (it builds them if missing, in the
# one tree that the run and test commands share).
#   BUILD_DIR     the main build folder (default build)
#   RUNNER_DIR    the runner's build folder (default $BUILD_DIR/updater_runner)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
runner_dir=${RUNNER_DIR:-$build_dir/updater_runner}
start=$SECONDS

# The icon: the client's own updater logo, painted by the picture generator.
logo=$build_dir/src/picture_assets/assets/pc/customer_seldra/logo_tarvo.png
if [[ ! -f "$logo" ]]; then
  # Configured as the test command configures it, should this be the first build.
  BUILD_DIR=$build_dir QD_WARNINGS_AS_ERRORS=${QD_WARNINGS_AS_ERRORS:-ON} \
    "$root/scripts/build.sh" qd_picture_assets >/dev/null
fi
mkdir -p "$runner_dir"
"$root/updater_runner/tools/png-to-ico.sh" "$logo" "$runner_dir/tarvo_update.ico.new"
cmp -s "$runner_dir/tarvo_update.ico.new" "$runner_dir/tarvo_update.ico" ||
  mv "$runner_dir/tarvo_update.ico.new" "$runner_dir/tarvo_update.ico"
rm -f "$runner_dir/tarvo_update.ico.new"

settings=()
# The same build program as the main tree.
make_program=$(sed -n 's/^CMAKE_MAKE_PROGRAM:FILEPATH=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
[[ -n "$make_program" ]] && settings+=(-DCMAKE_MAKE_PROGRAM="$make_program")
command -v ccache >/dev/null && settings+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [[ ! -f "$runner_dir/build.ninja" ]]; then
  cmake -S "$root/updater_runner" -B "$runner_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/updater_runner/cmake/mingw-w64-x86_64.cmake" \
    -DRUNNER_ICON="$runner_dir/tarvo_update.ico" "${settings[@]}" >/dev/null
fi
ninja --quiet -C "$runner_dir"
built=$SECONDS

# One prefix per build folder (git-ignored with it), made once; everything
# under one virtual screen, large enough for the window at 144 DPI.
export WINEPREFIX=$runner_dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export RUNNER_DIR=$runner_dir UPDATER_ROOT=$root
xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp" bash -c '
  set -uo pipefail
  start=$SECONDS
  "$UPDATER_ROOT/updater_runner/tools/wine-prefix.sh" || exit 1
  prefixed=$SECONDS
  cd "$RUNNER_DIR" && ctest --output-on-failure -j"$(nproc)" --timeout 180
  status=$?
  # The server and the desktop process would outlive the run otherwise.
  wineserver -k 2>/dev/null
  echo "updater runner: Wine prefix $((prefixed - start)) s, tests $((SECONDS - prefixed)) s"
  exit $status'
echo "updater runner: build $((built - start)) s, all $((SECONDS - start)) s"
