# Sourced by the scripts that run the client against the local broker.
# start_local_broker <broker program> <configuration> <log file>: starts it in
# the background, sets broker_pid and waits until it printed its ports (the
# quote socket's last); on failure prints why, clears broker_pid and returns 1.
# stop_local_broker: ends it (safe to call twice).
start_local_broker() {
  local program=$1 config=$2 log=$3
  "$program" "$config" >"$log" 2>&1 &
  broker_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^quote ' "$log" && return 0
    if ! kill -0 "$broker_pid" 2>/dev/null; then
      echo "The local broker did not start:" >&2
      cat "$log" >&2
      broker_pid=
      return 1
    fi
    sleep 0.1
  done
  grep -q '^quote ' "$log" && return 0
  echo "The local broker did not report its ports in time:" >&2
  cat "$log" >&2
  return 1
}

stop_local_broker() {
  if [[ -n "${broker_pid:-}" ]]; then
    kill "$broker_pid" 2>/dev/null || true
    wait "$broker_pid" 2>/dev/null || true
    broker_pid=
  fi
}
