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
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
# The Windows updater runner, cross-built and tested under Wine.
"$root/scripts/updater_test.sh"
