#!/usr/bin/env bash
# What the built files must be, read with Linux tools. Usage:
# static_checks.sh <runner exe> <engine dll>
set -uo pipefail
runner=$1 engine=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
headers=$(x86_64-w64-mingw32-objdump -p "$runner")
grep -q 'PE32+' <<<"$headers" || fail "not a PE32+ program"
grep -q 'Subsystem.*Windows GUI' <<<"$headers" || fail "not a Windows GUI program"
allowed='^(kernel32|user32|gdi32|ole32|shell32|msvcrt|advapi32|zorbel_engine)\.dll$'
for dll in $(awk '/DLL Name:/{print tolower($3)}' <<<"$headers") \
  $(x86_64-w64-mingw32-objdump -p "$engine" | awk '/DLL Name:/{print tolower($3)}'); do
  [[ $dll =~ $allowed || $dll == shcore.dll || $dll == api-ms-win-* ]] || fail "imports $dll"
done
grep -q 'zorbel_engine.dll' <<<"$(awk '/DLL Name:/{print tolower($3)}' <<<"$headers")" ||
  fail "does not import the engine"
texts=$(strings "$runner")
grep -q 'level="asInvoker" uiAccess="false"' <<<"$texts" || fail "manifest without asInvoker"
grep -q '>PerMonitorV2<' <<<"$texts" || fail "manifest without PerMonitorV2"
grep -qx '1.0.0' <<<"$(strings -el "$runner")" || fail "no version 1.0.0"
((failures == 0)) && echo "static checks: ok"
exit $((failures > 0))
