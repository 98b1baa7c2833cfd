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
broker_pid=
stop_broker() {
  if [[ -n "$broker_pid" ]]; then
    kill "$broker_pid" 2>/dev/null || true
    wait "$broker_pid" 2>/dev/null || true
  fi
  rm -f "$log"
}
trap stop_broker EXIT

"$build/broker/local_broker" "$config" >"$log" 2>&1 &
broker_pid=$!

# The broker prints its ports once every listener is open (the quote socket
# last); start the client only then.
for _ in $(seq 1 100); do
  grep -q '^quote ' "$log" && break
  if ! kill -0 "$broker_pid" 2>/dev/null; then
    echo "The local broker did not start:" >&2
    cat "$log" >&2
    broker_pid=
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^quote ' "$log"; then
  echo "The local broker did not report its ports in time:" >&2
  cat "$log" >&2
  exit 1
fi
cat "$log"

status=0
"$build/host/qdclient" "$@" || status=$?
exit "$status"
