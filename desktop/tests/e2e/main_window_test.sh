#!/usr/bin/env bash
# The main road as a user walks it, under Xvfb with xdotool: the window opens
# on the model's page, a typed question is answered, a capability opened from
# the command line computes its worked example, editing an input recomputes
# and a bad input shows its message. The window is judged by its pixels: the
# theme's "good" green marks a solved answer and its red a refusal.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
require_xdotool
start_xvfb
shots=${QORVEL_E2E_SHOTS:-$work}
log="$appdir/qorvel.log"
fail() { echo "FAIL: $*"; [ -f "$log" ] && cat "$log"; exit 1; }

# Light theme colours: good #0f8055, bad #b03528.

open_window() {
  rm -f "$log"
  "$qorvel" --renderer glow --theme "${theme:-light}" --size 1280x800 "$@" >"$work/out" 2>"$work/err" &
  app_pid=$!
  wait_for_line "$log" "window open (renderer glow)" 60 || fail "no window: $(cat "$work/err")"
  window=$(xdotool search --sync --pid "$app_pid" | head -n1)
  xdotool windowmove "$window" 0 0
  wait_for_picture "$work/first.png" || fail "the window looks blank"
}

shot() { import -window root "$shots/e2e-main-$1.png" || fail "screenshot $1"; echo "$shots/e2e-main-$1.png"; }

close_window() {
  kill -TERM "$app_pid"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=""
  [ "$code" = 0 ] || fail "exit code $code: $(cat "$work/err")"
}

# Places in a 1280 x 800 window at the screen's top left, navigation shown
# (the layout of the light theme at scale 1): the ask box, and the first
# input of a capability page opened without a question.
ask_box=(600 735)
first_input=(566 425)

solved() { [ "$(count_colour "$1" '#0f8055')" -gt 20 ] && [ "$(count_colour "$1" '#b03528')" = 0 ]; }
refused() { [ "$(count_colour "$1" '#b03528')" -gt 20 ] && [ "$(count_colour "$1" '#0f8055')" = 0 ]; }
dark_solved() { [ "$(count_colour "$1" '#3ddc97')" -gt 20 ]; }

# shows <check> <name>: photographs the screen until the check holds (a busy
# machine may take a while to answer); false after 90 seconds.
shot_shows() { "$1" "$(shot "$2")"; }
shows() {
  echo "waiting for: $2"
  wait_until 90 shot_shows "$1" "$2"
}

# 1. The start: the model's page, not blank, no answer yet.
open_window
start=$(shot start)
[ "$(count_colour "$start" '#0f8055')" = 0 ] || fail "an answer shows before any question"

# 2. A typed question is read and answered.
xdotool mousemove "${ask_box[@]}" click 1
xdotool type --delay 15 "GC content: seq = ATGCGCGA"
xdotool key Return
shows solved asked || fail "the question shows no solved answer"
close_window

# 3. A capability opened from the command line computes its worked example;
# an edited input recomputes after the pause, a bad one shows its refusal,
# and a good one brings the answer back.
open_window --open orvane/bio_gc_content
shows solved opened || fail "the worked example shows no solved answer"
xdotool mousemove "${first_input[@]}" click 1
xdotool key ctrl+a
sleep 0.3
xdotool type --delay 15 "ATGZZ"
shows refused bad-input || fail "a bad input shows no refusal"
xdotool key ctrl+a
sleep 0.3
xdotool type --delay 15 "GGGGCC"
shows solved good-input || fail "a corrected input is not computed again"
close_window

# 4. The dark theme draws the same page in its own colours.
theme=dark open_window --open orvane/bio_gc_content
# The dark theme's good green is #3ddc97.
shows dark_solved dark || fail "the dark page shows no solved answer"
close_window

echo "main window: all steps passed"
