#!/usr/bin/env bash
# Shared by the end-to-end tests: a private virtual X server and a private
# application-data folder for one test. Source it, then call start_xvfb.
# Exits 77 (CTest's "skipped") when Xvfb is not installed.
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is not installed (bash scripts/install-deps.sh installs it)"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qorvel-e2e-XXXXXX")
export LOCALAPPDATA="$work/appdata"
unset APPDATA QORVEL_RENDERER QORVEL_CRASH_TEST
appdir="$LOCALAPPDATA/QORVEL"
xvfb_pid=""

cleanup() {
  if [ -n "${app_pid:-}" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [ "${KEEP_E2E:-0}" != 1 ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

start_xvfb() {
  # -displayfd picks a free display number and reports it when ready.
  Xvfb -displayfd 1 -screen 0 1400x900x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$work/display" ]; then break; fi
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; fi
  export DISPLAY=":$(head -n1 "$work/display")"
}

# wait_for_line <file> <text> <seconds>: waits until the file holds the text.
wait_for_line() {
  local file=$1 text=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    if [ -f "$file" ] && grep -qF -- "$text" "$file"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for '$text' in $file"
  [ -f "$file" ] && cat "$file"
  return 1
}

# wait_until <seconds> <command...>: runs the command every half second until
# it succeeds; false once the seconds have passed. The bound is wall-clock
# time, so slow steps on a loaded machine cannot stretch it.
wait_until() {
  local end=$((SECONDS + $1)); shift
  while :; do
    "$@" && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.5
  done
}

# wait_for_picture <png file>: photographs the screen until the window has
# drawn (more than 20 colours; a busy machine may take a while for the
# first frame). False after 60 seconds.
has_picture() { import -window root "$1" 2>/dev/null && [ "$(convert "$1" -format %k info:)" -gt 20 ]; }
wait_for_picture() { wait_until 60 has_picture "$1"; }

# require_xdotool: exits 77 (skipped) when xdotool, which types and clicks, is
# not installed.
require_xdotool() {
  if ! command -v xdotool >/dev/null 2>&1; then
    echo "SKIPPED: xdotool is not installed (bash scripts/install-deps.sh installs it)"
    exit 77
  fi
}

# count_colour <png file> <colour>: how many pixels have exactly that colour.
count_colour() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean*w*h]' info:; }
