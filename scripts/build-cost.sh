#!/usr/bin/env bash
# Measures what a clean build of the tree costs: clones a commit (HEAD by
# default) into a temporary folder, builds it with the test command's build
# (scripts/build.sh as scripts/test.sh calls it) with ccache off, and prints
# the wall time, the user and system CPU seconds of every process the build
# ran, the number of compilations and the size of the precompiled headers.
#
#   bash scripts/build-cost.sh [--tests] [--jobs N] [commit]
#
# --tests also runs CTest in the measured tree and prints its wall time.
# The packages must be installed already (scripts/setup.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

run_tests=0
jobs=$(nproc)
commit=HEAD
while (($#)); do
  case "$1" in
    --tests) run_tests=1 ;;
    --jobs) jobs=$2; shift ;;
    *) commit=$1 ;;
  esac
  shift
done

work=$(mktemp -d -t qd-build-cost.XXXXXX)
trap 'rm -rf "$work"' EXIT
git -C "$root" worktree add --detach -q "$work/src" "$commit"
trap 'git -C "$root" worktree remove --force "$work/src"; rm -rf "$work"' EXIT
sha=$(git -C "$work/src" rev-parse --short HEAD)

# The commit's own test-command build, into a folder of the temporary tree.
build_type=$(cat "$work/src/scripts/test.sh" "$work/src/scripts/build.sh" |
  grep -o 'BUILD_TYPE:-[A-Za-z]*' | head -1 | cut -d- -f2)
build_dir="$work/src/build-check"
if grep -q 'BUILD_DIR:-$root/build}' "$work/src/scripts/test.sh" 2>/dev/null; then
  build_dir="$work/src/build"
fi

export CCACHE_DISABLE=1
TIMEFORMAT='%R %U %S'
times=$( { time (BUILD_DIR="$build_dir" BUILD_TYPE="$build_type" JOBS="$jobs" \
  bash "$work/src/scripts/build.sh" >"$work/build.log" 2>&1) ; } 2>&1 ) || {
  echo "The build of $sha failed:" >&2
  tail -40 "$work/build.log" >&2
  exit 1
}
read -r wall user sys <<<"$times"

compilations=$(ninja -C "$build_dir" -t commands | grep -c -E '(c\+\+|g\+\+|clang\+\+|/cc|gcc) .* -c ' || true)
pch_bytes=$(find "$build_dir" -name '*.gch' -printf '%s\n' | awk '{s+=$1} END {print s+0}')
pch_count=$(find "$build_dir" -name '*.gch' | wc -l)

printf 'commit            %s (build type %s, -j%s, %s cores)\n' "$sha" "$build_type" "$jobs" "$(nproc)"
printf 'wall              %.0f s\n' "$wall"
printf 'user CPU          %.0f s\n' "$user"
printf 'system CPU        %.0f s\n' "$sys"
printf 'user + system     %s min\n' "$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.1f", (u + s) / 60}')"
printf 'compilations      %s\n' "$compilations"
printf 'precompiled       %s header(s), %s MB\n' "$pch_count" "$((pch_bytes / 1048576))"

if ((run_tests)); then
  TIMEFORMAT='%R'
  test_wall=$( { time (cd "$build_dir" && QT_QPA_PLATFORM=offscreen \
    ctest -j"$jobs" --timeout 300 >"$work/ctest.log" 2>&1) ; } 2>&1 ) || {
    printf 'tests             FAILED after %.0f s\n' "$test_wall"
    grep -E 'tests passed|Failed|\*\*\*' "$work/ctest.log" | tail -20
    exit 1
  }
  printf 'tests             %.0f s wall (%s)\n' "$test_wall" "$(grep 'tests passed' "$work/ctest.log")"
fi
