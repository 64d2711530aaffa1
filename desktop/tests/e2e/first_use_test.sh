#!/usr/bin/env bash
# The window as a new user meets it, under Xvfb, with each renderer that
# starts here: typing at once goes into the ask box (no click first) and the
# question is answered; an idle window uses almost no processor time; the
# Petersen estimate's page draws. Screenshots are kept in QORVEL_E2E_SHOTS.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
require_xdotool
start_xvfb
shots=${QORVEL_E2E_SHOTS:-$work}
log="$appdir/qorvel.log"
fail() { echo "FAIL: $*"; [ -f "$log" ] && cat "$log"; exit 1; }

# A loose bound for a shared test machine; the benchmark reports the figure.
idle_cpu_bound_percent=${QORVEL_IDLE_CPU_BOUND:-5}

solved() { [ "$(count_colour "$1" '#0f8055')" -gt 20 ] && [ "$(count_colour "$1" '#b03528')" = 0 ]; }
shot() { import -window root "$shots/e2e-first-use-$1.png" || fail "screenshot $1"; echo "$shots/e2e-first-use-$1.png"; }
# Up to a minute and a half: on a loaded machine the worker and the software
# renderer can take far longer than on a quiet one.
shot_solved() { solved "$(shot "$1")"; }
shows_solved() {
  echo "waiting for: $1"
  wait_until 90 shot_solved "$1"
}

# Processor time of the process (all its threads) in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

open_window() {
  local renderer=$1; shift
  rm -f "$log"
  "$qorvel" --renderer "$renderer" --theme light --size 1280x800 "$@" >"$work/out" 2>"$work/err" &
  app_pid=$!
  if ! wait_for_line "$log" "window open (renderer $renderer)" 60; then
    # This renderer did not start here (no driver): the launcher fell back.
    kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=""
    return 1
  fi
  window=$(xdotool search --sync --pid "$app_pid" | head -n1)
  xdotool windowmove "$window" 0 0
  wait_for_picture "$work/first.png" || fail "$renderer: the window looks blank"
  # The X focus, as a window manager gives it to a new window. Without one,
  # the window's own request can come before it is shown on a loaded
  # machine, and keys then go to whatever is under the pointer.
  xdotool windowfocus "$window"
}

close_window() {
  kill -TERM "$app_pid"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=""
  [ "$code" = 0 ] || fail "exit code $code: $(cat "$work/err")"
}

tried=0
for renderer in glow vulkan; do
  open_window "$renderer" || { echo "$renderer: did not start here, not tried"; continue; }
  tried=$((tried + 1))
  # 1. No click: the ask box has the keyboard from the first frame.
  xdotool type --delay 15 "GC content: seq = ATGCGCGA"
  xdotool key Return
  shows_solved "$renderer-asked" || fail "$renderer: the typed question shows no solved answer"

  # 2. Idle: the pointer away, nothing moving; a few seconds to settle
  # (the cursor stops blinking), then ten seconds measured. On a loaded
  # machine the answer's figures may still be drawing then, so up to three
  # spans are measured: an idle window is under the bound in one of them.
  xdotool mousemove 1390 890
  sleep 4
  ticks_per_second=$(getconf CLK_TCK)
  for span in 1 2 3; do
    before=$(cpu_ticks "$app_pid")
    sleep 10
    after=$(cpu_ticks "$app_pid")
    percent=$(( (after - before) * 100 * 100 / (ticks_per_second * 10) ))
    echo "$renderer: idle processor time over 10 s: $((percent / 100)).$(printf '%02d' $((percent % 100))) % of one core"
    [ "$percent" -le $((idle_cpu_bound_percent * 100)) ] && break
  done
  [ "$percent" -le $((idle_cpu_bound_percent * 100)) ] || fail "$renderer: idle window uses ${percent} hundredths of a percent"
  close_window

  # 3. The Petersen estimate, whose explanation writes its floor brackets.
  open_window "$renderer" --open orvane/bio_petersen_estimate || fail "$renderer: did not start again"
  shows_solved "$renderer-petersen" || fail "$renderer: the Petersen estimate shows no solved answer"
  close_window
done
[ "$tried" -gt 0 ] || fail "no renderer started"
echo "first use: all steps passed"
