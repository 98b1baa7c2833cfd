#!/usr/bin/env bash
# Installs what is missing, builds, starts the local broker on loopback,
# opens the client against it and stops the broker when the client exits.
# Extra arguments go to the client (e.g. --quit-when-shown).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
config=${QD_BUILD_CONFIG:-$root/config/local.json}

"$root/scripts/setup.sh"
# Only what the window needs: the tests build in the same tree when asked.
"$root/scripts/build.sh" qdclient_host qdclient local_broker

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "No display found: set DISPLAY (or run under xvfb-run -a) to open the client." >&2
  exit 2
fi

log=$(mktemp -t local_broker.XXXXXX)
# shellcheck source=scripts/local_broker.sh
source "$root/scripts/local_broker.sh"
trap 'stop_local_broker; rm -f "$log"' EXIT

start_local_broker "$build/broker/local_broker" "$config" "$log"
cat "$log"

status=0
"$build/host/qdclient" "$@" || status=$?
exit "$status"
