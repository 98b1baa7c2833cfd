#!/usr/bin/env bash
# Checks that every source and header of the tree compiles on its own, as a
# build without unity batches compiles it: a file that compiles only through
# what a neighbour in its batch includes breaks the build as soon as a file
# added elsewhere shifts the batches. Run it before landing.
#
# It builds the tree first (build/, or $BUILD_DIR: the generated headers and
# the precompiled header are the build's), then compiles each file for its
# syntax alone, with its target's flags (tools/include_check). The checks
# live in <build>/include-check, and a second run checks again only the
# files that changed or include what changed. Prints each file that fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
checks=$build/include-check

"$root/scripts/build.sh"
mkdir -p "$checks"
python3 "$root/tools/include_check/include_check.py" "$build" "$checks"

set +e
ninja -C "$checks" -k 0 -j"${JOBS:-$(nproc)}" -l"${QD_LOAD_LIMIT:-$(($(nproc) + 2))}" >"$checks/last.log" 2>&1
status=$?
set -e
if ((status != 0)); then
  # The compiler's messages, without the progress and the long command lines.
  grep -v -e '^\[' -e '^ninja: ' -e ' -fsyntax-only ' "$checks/last.log" | head -200
  echo
  echo "These files do not compile on their own (include what they use):"
  sed -n 's|^FAILED: .*/include-check/stamps/\(.*\)\.ok *$|  \1|p' "$checks/last.log"
  exit 1
fi
echo "Every file compiles on its own."
