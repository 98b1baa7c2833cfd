#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Its own build tree and the quick Check build type (see CMakeLists.txt), so
# the run command's build in build/ is left alone.
export BUILD_DIR=${BUILD_DIR:-$root/build-check}
export BUILD_TYPE=${BUILD_TYPE:-Check}
"$root/scripts/build.sh"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
# The Windows updater runner, cross-built and tested under Wine.
"$root/scripts/updater_test.sh"
