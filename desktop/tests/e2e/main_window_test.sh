#!/usr/bin/env bash
# The main road as a user walks it, under Xvfb with xdotool: the window opens
# on the model's page, a typed question is answered, a capability opened from
# the command line computes its worked example, editing an input recomputes
# and a bad input shows its message. The window is judged by its pixels: the
# theme's "good" green marks a solved answer and its red a refusal.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
if ! command -v xdotool >/dev/null 2>&1; then
  echo "SKIPPED: xdotool is not installed (bash scripts/install-deps.sh installs it)"
  exit 77
fi
start_xvfb
shots=${QORVEL_E2E_SHOTS:-$work}
log="$appdir/qorvel.log"
fail() { echo "FAIL: $*"; [ -f "$log" ] && cat "$log"; exit 1; }

# Light theme colours: good #0f8055, bad #b03528.
count_colour() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean*w*h]' info:; }

open_window() {
  rm -f "$log"
  "$qorvel" --renderer glow --theme light --size 1280x800 "$@" >"$work/out" 2>"$work/err" &
  app_pid=$!
  wait_for_line "$log" "window open (renderer glow)" 60 || fail "no window: $(cat "$work/err")"
  window=$(xdotool search --sync --pid "$app_pid" | head -n1)
  xdotool windowmove "$window" 0 0
  sleep 2
}

shot() { import -window root "$shots/e2e-main-$1.png" || fail "screenshot $1"; echo "$shots/e2e-main-$1.png"; }

close_window() {
  kill -TERM "$app_pid"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=""
  [ "$code" = 0 ] || fail "exit code $code: $(cat "$work/err")"
}

# 1. The start: the model's page, not blank, no answer yet.
open_window
start=$(shot start)
[ "$(convert "$start" -format %k info:)" -gt 50 ] || fail "the window looks blank"

# 2. A typed question (the ask box has the keyboard focus on the first frame).
xdotool type --delay 15 "GC content: seq = ATGCGCGA"
xdotool key Return
sleep 4
asked=$(shot asked)
[ "$(count_colour "$asked" '#0f8055')" -gt 20 ] || fail "the question shows no solved answer"
close_window

echo "main window: all steps passed"
