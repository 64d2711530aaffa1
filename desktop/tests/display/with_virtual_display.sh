#!/usr/bin/env bash
# Runs a test program under a private virtual X server, as the end-to-end
# tests do, whatever display the caller has. Without Xvfb the program runs as
# it is, and its tests say that they skip for want of a display.
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
# Listing the tests needs no display.
for arg in "$@"; do
  if [ "$arg" = --gtest_list_tests ]; then exec "$@"; fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qorvel-display-XXXXXX")
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and reports it when ready.
Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  if [ -s "$work/display" ]; then break; fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; fi
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
"$@"
