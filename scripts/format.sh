#!/usr/bin/env bash
# Lays out the tree's C++ sources with clang-format and the tree's .clang-format.
#
#   scripts/format.sh            # every tracked C++ file, in place
#   scripts/format.sh FILE...    # only these files
#   scripts/format.sh --check    # lists the files whose layout differs, fails if any
#
# One version of clang-format lays out the tree, so that every engineer's
# layout is the same; the setup script installs it when asked (CI does not).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
formatter=clang-format-16
"$root/scripts/setup.sh" "$formatter"

check=0
files=()
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    *) files+=("$arg") ;;
  esac
done
cd "$root"
if ((${#files[@]} == 0)); then
  # The updater runner is left as written: its Windows headers must come in
  # their own order (windows.h first), which sorting would break.
  mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!updater_runner')
fi

# Prints the laid-out text of one file. Headers are read as C++ (clang-format
# would otherwise guess some of them to be Objective-C).
laid_out() {
  "$formatter" --style=file --assume-filename="${1%.h}.cpp" <"$1"
}
export -f laid_out
export formatter

if ((check)); then
  printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -I{} bash -c 'laid_out "$1" | cmp -s - "$1" || echo "$1"' _ {} |
    sort | { ! grep .; }
  exit
fi
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} bash -c 'out=$(laid_out "$1"; echo .) && printf "%s" "${out%.}" >"$1"' _ {}
