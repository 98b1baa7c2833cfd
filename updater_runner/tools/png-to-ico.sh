#!/usr/bin/env bash
# Wraps one square PNG picture (at most 256 pixels) into an .ico file whose
# only image is that PNG, as Windows Vista and later read it.
# Usage: png-to-ico.sh <in.png> <out.ico>
set -euo pipefail
in=$1 out=$2
size=$(stat -c %s "$in")
width=$(od -An -j16 -N4 --endian=big -tu4 "$in" | tr -d " ")
((width > 0 && width <= 256)) || { echo "png-to-ico: $in is $width pixels wide" >&2; exit 1; }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
dim=$((width == 256 ? 0 : width))
{
  printf '\x00\x00\x01\x00\x01\x00'
  printf "\\x$(printf %02x $dim)\\x$(printf %02x $dim)\\x00\\x00\\x01\\x00\\x20\\x00$(le32 "$size")$(le32 22)"
  cat "$in"
} >"$out"
