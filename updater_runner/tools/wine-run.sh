#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: bounded in time, with
# Wine's own output kept in files until the program ends (wineserver and
# explorer inherit open pipes and would hold a caller reading them).
# Expects WINEPREFIX (see wine-prefix.sh) and DISPLAY.
set -uo pipefail
: "${WINEPREFIX:?WINEPREFIX names the test prefix}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
timeout -k 5 "${WINE_RUN_TIMEOUT:-60}" wine "$@" </dev/null >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit $status
