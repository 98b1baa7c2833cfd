#!/usr/bin/env bash
# Measures what a clean build of the tree costs: clones a commit (HEAD by
# default) into a temporary folder, builds it with the test command's build
# (scripts/build.sh as scripts/test.sh calls it) with ccache off, and prints
# the wall time, the user and system CPU seconds of every process the build
# ran, the number of compilations and the size of the precompiled headers.
#
#   bash scripts/build-cost.sh [--tests] [--jobs N] [--edit FILE]... [commit]
#
# --tests also runs CTest in the measured tree and prints its wall time.
# --edit FILE measures an edit instead of the clean build: the tree is built
# first with ccache on (not measured), then a comment line is appended to FILE
# (a path in the tree) and the test command's build is timed with ccache off;
# the file is restored before the next edit.
# --first-window measures a new user's first window instead: the run command
# (scripts/run.sh --quit-when-shown, offscreen) on the fresh clone, ccache off,
# until the client's window has been shown.
# --keep-log FILE copies the measured build's output (compiler warnings
# included) to FILE.
# The packages must be installed already (scripts/setup.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

run_tests=0
jobs=$(nproc)
commit=HEAD
edits=()
first_window=0
keep_log=
while (($#)); do
  case "$1" in
    --tests) run_tests=1 ;;
    --jobs) jobs=$2; shift ;;
    --edit) edits+=("$2"); shift ;;
    --first-window) first_window=1 ;;
    --keep-log) keep_log=$(realpath -m "$2"); shift ;;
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
build_dir="$work/src/build"

# Prints "wall user system" seconds of one build of the tree.
timed_build() {
  local times
  TIMEFORMAT='%R %U %S'
  times=$( { time (BUILD_DIR="$build_dir" BUILD_TYPE="$build_type" JOBS="$jobs" \
    bash "$work/src/scripts/build.sh" >"$work/build.log" 2>&1) ; } 2>&1 ) || {
    echo "The build of $sha failed:" >&2
    tail -n 40 "$work/build.log" >&2
    return 1
  }
  if [[ -n $keep_log ]]; then cp "$work/build.log" "$keep_log"; fi
  echo "$times"
}

cpu_minutes() { awk -v u="$1" -v s="$2" 'BEGIN {printf "%.1f", (u + s) / 60}'; }

if ((first_window)); then
  export CCACHE_DISABLE=1
  TIMEFORMAT='%R %U %S'
  times=$( { time (BUILD_DIR="$build_dir" QT_QPA_PLATFORM=offscreen \
    bash "$work/src/scripts/run.sh" --quit-when-shown >"$work/run.log" 2>&1) ; } 2>&1 ) || {
    echo "The run command of $sha failed:" >&2
    tail -n 40 "$work/run.log" >&2
    exit 1
  }
  read -r wall user sys <<<"$times"
  printf 'commit            %s (%s cores)\n' "$sha" "$(nproc)"
  printf 'first window      %.0f s wall, %s CPU-min\n' "$wall" "$(cpu_minutes "$user" "$sys")"
  exit 0
fi

if ((${#edits[@]})); then
  # Warm: with ccache on, and its precompiled-header settings also for
  # commits whose build script did not export them yet.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  timed_build >/dev/null || exit 1
  export CCACHE_DISABLE=1
  printf 'commit            %s (build type %s, -j%s, %s cores)\n' "$sha" "$build_type" "$jobs" "$(nproc)"
  for file in "${edits[@]}"; do
    [[ -f "$work/src/$file" ]] || { echo "No file $file in $sha" >&2; exit 1; }
    echo "// edited to measure the rebuild" >>"$work/src/$file"
    times=$(timed_build) || exit 1
    read -r wall user sys <<<"$times"
    printf 'edit %s: %.0f s wall, %s CPU-min\n' "$file" "$wall" "$(cpu_minutes "$user" "$sys")"
    git -C "$work/src" checkout -q -- "$file"
    (unset CCACHE_DISABLE; timed_build >/dev/null) || exit 1
  done
  exit 0
fi

export CCACHE_DISABLE=1
times=$(timed_build) || exit 1
read -r wall user sys <<<"$times"

compilations=$(ninja -C "$build_dir" -t commands | grep -c -E '(c\+\+|g\+\+|clang\+\+|/cc|gcc) .* -c ' || true)
pch_bytes=$(find "$build_dir" -name '*.gch' -printf '%s\n' | awk '{s+=$1} END {print s+0}')
pch_count=$(find "$build_dir" -name '*.gch' | wc -l)

printf 'commit            %s (build type %s, -j%s, %s cores)\n' "$sha" "$build_type" "$jobs" "$(nproc)"
printf 'wall              %.0f s\n' "$wall"
printf 'user CPU          %.0f s\n' "$user"
printf 'system CPU        %.0f s\n' "$sys"
printf 'user + system     %s min\n' "$(cpu_minutes "$user" "$sys")"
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
