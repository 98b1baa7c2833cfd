#!/usr/bin/env bash
# One whole-program run of the runner under Wine, checked from what the
# stand-in application wrote. Usage: run_case.sh <case> <update folder> <work folder>
set -uo pipefail
case_name=$1 update_dir=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../tools/wine-run.sh
rm -rf "$work" && mkdir -p "$work"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_eq() {  # what, actual, expected
  [[ "$2" == "$3" ]] || fail "$1: got [$2], expected [$3]"
}
win() { echo "Z:$1"; }

# runner <folder with seldra_update.exe> <script> [arguments...]: sets $status
# and leaves the runner's standard error in $work/stderr.txt.
runner() {
  local folder=$1 script=$2
  shift 2
  ZORBEL_APP_SCRIPT=$script "$wine_run" "$folder/seldra_update.exe" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt"
  status=$?
}

set_dpi() {
  "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels $1"
}

documents_folder() {
  local d
  for d in "$WINEPREFIX"/drive_c/users/*/Documents; do
    [[ "$d" == */Public/* ]] || { echo "$d"; return; }
  done
}

# A copy of the update folder, to take files away from.
update_copy() {
  cp -r "$update_dir" "$work/update"
  echo "$work/update"
}

case $case_name in
arguments)
  runner "$update_dir" "args=$(win "$work/none.txt");close"
  expect_eq "exit without arguments" "$status" 0
  expect_eq "arguments without any" "$(cat "$work/none.txt")" "0"
  runner "$update_dir" "args=$(win "$work/two.txt");close" "a b" "ü"
  expect_eq "exit with arguments" "$status" 0
  expect_eq "two arguments in order, UTF-8" "$(od -An -tx1 "$work/two.txt" | tr -d ' \n')" \
    "$(printf '2\na b\n\xc3\xbc\n' | od -An -tx1 | tr -d ' \n')"
  ;;
close_by_request)
  runner "$update_dir" "show;close-request"
  expect_eq "exit after the engine's close request" "$status" 0
  ;;
claimed_destroy)
  ZORBEL_ENGINE_CLAIM_DESTROY=1 runner "$update_dir" "show;close"
  expect_eq "exit when the engine claims the destruction" "$status" 0
  ;;
missing_app | missing_icu)
  copy=$(update_copy)
  [[ $case_name == missing_app ]] && rm "$copy/data/app.so" || rm "$copy/data/icudtl.dat"
  runner "$copy" "args=$(win "$work/args.txt");close"
  expect_eq "exit without an engine" "$status" 1
  grep -qx $'Failed to create view controller.\r\\?' "$work/stderr.txt" ||
    fail "no 'Failed to create view controller.' on standard error: $(cat "$work/stderr.txt")"
  [[ ! -e "$work/args.txt" ]] || fail "the application ran"
  ;;
decoy_folder)
  # Started from a folder whose data\app.so is not the runner's own: a
  # runner that resolved its project against the working folder would load
  # the decoy (which is no library) and end with 1.
  mkdir -p "$work/decoy/data/zorbel_assets"
  echo "not a library" >"$work/decoy/data/app.so"
  touch "$work/decoy/data/icudtl.dat"
  (cd "$work/decoy" && runner "$update_dir" "args=$(win "$work/args.txt");close" && exit "$status")
  expect_eq "exit from the decoy folder" "$?" 0
  expect_eq "its own application ran" "$(head -1 "$work/args.txt" 2>/dev/null)" "0"
  ;;
loop_timing)
  runner "$update_dir" "show;timing=16,$(win "$work/task.txt");timing=400,$(win "$work/idle.txt");close"
  expect_eq "exit" "$status" 0
  posted=$(awk '/^posted/{print $2}' "$work/task.txt") ran=$(awk '/^ran/{print $2}' "$work/task.txt")
  delay=$((ran - posted))
  ((delay >= 16000000)) || fail "the 16-ms task ran after $delay ns"
  ((delay < 2000000000)) || fail "the 16-ms task waited $delay ns"
  idle_calls=$(awk '/^calls/{print $2}' "$work/idle.txt")
  # A spinning loop would run the tasks thousands of times in 400 ms.
  ((idle_calls <= 40)) || fail "$idle_calls runs of due tasks in an idle 400 ms"
  ;;
dpi_96 | dpi_120 | dpi_144)
  dpi=${case_name#dpi_}
  case $dpi in
  96) expected="10,10,1280,720" ;;
  120) expected="12,12,1600,900" ;;
  144) expected="15,15,1920,1080" ;;
  esac
  url="https://dl.example.com/seldra/update-1.0.4.zip"
  documents=$(documents_folder)
  printf '%s' "$url" >"$documents/updateUrl"
  set_dpi "$dpi"
  trap 'set_dpi 96' EXIT
  script="geometry=$(win "$work/hidden.txt");url=$(win "$work/url.txt");show;geometry=$(win "$work/shown.txt")"
  script+=";ready=$(win "$work/ready")"
  script+=";await=$(win "$work/release");close"
  WINE_RUN_TIMEOUT=200 runner "$update_dir" "$script" "a b" "ü" &
  pid=$!
  # Bounded by the runner's own time-out; a loaded machine starts Wine slowly.
  for _ in $(seq 1900); do
    [[ -e "$work/ready" ]] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if [[ -e "$work/ready" ]]; then
    # The DPI cases run alone (see CMakeLists.txt), so the one visible window
    # with this title is this case's. import falls back to a pointer click,
    # which never comes, when the window has gone: it is bounded, and the
    # window asked for again.
    pictured= deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
      id=$(xdotool search --onlyvisible --name '^tarvo_update$' 2>/dev/null | head -1)
      if [[ -n "$id" ]] && timeout -k 2 10 import -window "$id" "$work/../runner_${dpi}dpi.png"; then
        pictured=1
        break
      fi
      sleep 0.25
    done
    [[ -n "$pictured" ]] || fail "no picture of an X window titled tarvo_update"
  else
    fail "the application never got ready"
  fi
  touch "$work/release"
  wait $pid
  status=$?
  expect_eq "exit" "$status" 0
  expect_eq "class" "$(awk '/^class/{print $2}' "$work/shown.txt")" "ZORBEL_RUNNER_WIN32_WINDOW"
  expect_eq "hidden until shown" "$(awk '/^visible/{print $2}' "$work/hidden.txt")" "0"
  expect_eq "shown" "$(awk '/^visible/{print $2}' "$work/shown.txt")" "1"
  expect_eq "window at $dpi DPI" "$(awk '/^window/{print $2}' "$work/shown.txt")" "$expected"
  expect_eq "view over the client area" "$(awk '/^view/{print $2}' "$work/shown.txt")" \
    "$(awk '/^client/{print $2}' "$work/shown.txt")"
  expect_eq "the handed-over address" "$(cat "$work/url.txt")" "$url"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac

if ((failures)); then
  echo "--- runner stderr:" >&2
  cat "$work/stderr.txt" >&2 2>/dev/null
  exit 1
fi
echo "$case_name: ok"
