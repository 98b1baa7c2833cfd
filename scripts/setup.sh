#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the screenshots need.
# Idempotent and quiet: prints nothing when everything is already there.
# Further package names given as arguments are installed too (scripts/fuzz.sh
# adds clang and libFuzzer this way, so CI never pays for them).
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config ccache
  qt6-base-dev libgl-dev libqt6sql6-sqlite libqt6svg6
  libsqlite3-dev libprotobuf-dev protobuf-compiler
  libssl-dev libcurl4-openssl-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  fonts-noto-cjk xvfb xauth unicode-data nftables
  g++-mingw-w64-x86-64-posix wine wine64 googletest imagemagick x11-utils xdotool
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
