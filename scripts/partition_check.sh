#!/usr/bin/env bash
# The kernel-made partition check: runs the client's trade and quote sockets
# against the local broker in a private network namespace (its own loopback
# and packet filter), where nftables drops each socket's port (a partition:
# no end of stream, no reset), both, resets them, and drops new connections'
# openings. Prints, per fault, when each socket noticed it (the window's
# "网络异常"), when each connection was back and quotes moved after the lift,
# and what became of the orders sent into a partition; fails when a fault
# is noticed after 30 s, a connection comes back past the back-off's bound,
# or an order answered "unknown" or "not sent" reaches the broker. About 90 s
# of real time (the kernel's timers are real).
#   sudo bash scripts/partition_check.sh            (builds the program first)
#   bash scripts/partition_check.sh <program>       (as CTest runs it)
# Needs root, `unshare -n` and nft (scripts/setup.sh installs nftables);
# elsewhere it says why and exits 77, which CTest counts as skipped.
# QD_PARTITION_VERBOSE=1 adds the client's and the broker's own lines.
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
if [[ -z $program ]]; then
  "$root/scripts/build.sh" partition_check
  program=${BUILD_DIR:-$root/build}/tools/partition_check/partition_check
fi

# A home of its own: the client keeps its preferences there.
work=$(mktemp -d -t qd_partition.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
unshare -n bash -c 'ip link set lo up && exec "$0"' "$program"
