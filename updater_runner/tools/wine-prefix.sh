#!/usr/bin/env bash
# Creates the Wine prefix of the tests once ($WINEPREFIX; safe to call from
# parallel runs): no window manager integration (Xvfb has none), 96 DPI, and
# a Documents folder of its own inside the prefix, never the user's home.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the test prefix}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX.lock"
flock 9
[[ -f "$WINEPREFIX/.runner-ready" ]] && exit 0
# Wine's server outlives this script: it must not inherit the lock.
wineboot -i </dev/null >"$WINEPREFIX.boot.log" 2>&1 9>&-
settings=$(mktemp --suffix=.reg)
cat >"$settings" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:00000060
REG
wine regedit /S "$(winepath -w "$settings" 9>&-)" </dev/null >>"$WINEPREFIX.boot.log" 2>&1 9>&-
rm -f "$settings"
for documents in "$WINEPREFIX"/drive_c/users/*/Documents; do
  [[ "$documents" == */Public/* ]] && continue
  if [[ -L "$documents" ]]; then
    rm "$documents"
    mkdir "$documents"
  fi
done
touch "$WINEPREFIX/.runner-ready"
