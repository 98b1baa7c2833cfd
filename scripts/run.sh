#!/usr/bin/env bash
# Installs what is missing, builds, starts the local broker on loopback,
# opens the client against it and stops the broker when the client exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
config=${QD_BUILD_CONFIG:-$root/config/local.json}

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "No display found: set DISPLAY (or run under xvfb-run) to open the client." >&2
  exit 2
fi

"$build/broker/local_broker" "$config" &
broker_pid=$!
trap 'kill "$broker_pid" 2>/dev/null || true; wait "$broker_pid" 2>/dev/null || true' EXIT

"$build/host/qdclient" "$@"
