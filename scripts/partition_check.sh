#!/usr/bin/env bash
# The kernel-made partition check: runs the client's trade and quote sockets
# against the local broker in private network namespaces (each its own
# loopback and packet filter), where nftables drops, resets or holds a
# socket's port and the broker, run as a process of its own, is paused while
# its system still acknowledges. Three groups of episodes run side by side,
# each in a namespace of its own (tools/partition_check/partition_check.cpp):
#   partitions  each port dropped idle and with an order or a subscription
#               written into it, both, each reset, openings dropped;
#   stall       an order given up by the client's own time-out while another
#               one's bytes wait unacknowledged, and a paused broker that only
#               the heartbeat's deadline notices;
#   rest        withdrawals over REST with their data dropped after the
#               handshake (a short and the default receive time-out) or their
#               openings dropped, on a route with a real network's
#               retransmission time.
# Prints, per episode, when each socket noticed the fault against the bound
# only its guard meets, when both connections were back, and what the broker
# read of the orders and withdrawals answered "unknown"; fails on any bound
# broken. About two minutes of real time (the kernel's timers are real).
#   sudo bash scripts/partition_check.sh            (builds the programs first)
#   bash scripts/partition_check.sh <program> <local_broker> <configuration>
#                                                   (as CTest runs it)
# Needs root, `unshare -n` and nft (scripts/setup.sh installs nftables);
# elsewhere it says why and exits 77, which CTest counts as skipped.
# QD_PARTITION_VERBOSE=1 adds the client's and the broker's own lines;
# QD_PARTITION_GROUPS="stall" runs only the groups named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

skip() {
  echo "SKIP: the kernel partition check needs $1; nothing was checked" >&2
  exit 77
}

[[ $(id -u) -eq 0 ]] || skip "root (a network namespace of its own and its packet filter)"
for tool in unshare ip nft; do
  command -v "$tool" >/dev/null 2>&1 || skip "the '$tool' command (scripts/setup.sh installs nftables)"
done
unshare -n true 2>/dev/null || skip "a private network namespace (unshare -n was refused)"
unshare -n nft add table inet qd_probe 2>/dev/null || skip "nftables in a network namespace (the kernel refused it)"

program=${1:-}
broker=${2:-}
config=${3:-$root/config/local.json}
if [[ -z $program ]]; then
  "$root/scripts/build.sh" partition_check local_broker
  program=${BUILD_DIR:-$root/build}/tools/partition_check/partition_check
  broker=${BUILD_DIR:-$root/build}/broker/local_broker
fi

work=$(mktemp -d -t qd_partition.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

groups=(${QD_PARTITION_GROUPS:-partitions stall rest})
echo "partition check: groups ${groups[*]} side by side, each in a network namespace of its own"
for group in "${groups[@]}"; do
  # A home of its own: the client keeps its preferences there.
  home=$work/$group/home
  mkdir -p "$home"
  args=(--group "$group")
  [[ $group == stall ]] && args+=(--broker "$broker" "$config")
  HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
    unshare -n bash -c 'ip link set lo up && exec "$@"' bash "$program" "${args[@]}" >"$work/$group.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!groups[@]}"; do
  code=0
  wait "${pids[$i]}" || code=$?
  echo "=== ${groups[$i]} (exit $code)"
  cat "$work/${groups[$i]}.log"
  if ((code == 1)); then
    status=1
  elif ((code != 0 && status == 0)); then
    status=$code
  fi
done
pids=()
exit $status
