#!/usr/bin/env bash
# The real window under Xvfb: each renderer that this machine can serve
# opens it ("window open (renderer ...)"), a screenshot shows the frame, and
# SIGTERM closes it normally. Direct3D 12 is reported as not available.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
shots=${QORVEL_E2E_SHOTS:-$PWD}
fail() { echo "FAIL: $*"; [ -f "$appdir/qorvel.log" ] && cat "$appdir/qorvel.log"; exit 1; }
log="$appdir/qorvel.log"
passed=0

# run_window <expected renderer> <arguments...>: opens, photographs, closes.
run_window() {
  local renderer=$1; shift
  rm -f "$log"
  "$qorvel" "$@" >"$work/out" 2>"$work/err" &
  app_pid=$!
  wait_for_line "$log" "window open (renderer $renderer)" 60 || fail "no window with $renderer: $(cat "$work/err")"
  # The window is not blank: the panels and text give it many colours.
  wait_for_picture "$shots/e2e-window-$passed-$renderer.png" || fail "the $renderer window looks blank"
  kill -TERM "$app_pid"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=""
  [ "$code" = 0 ] || fail "exit code $code after closing the $renderer window: $(cat "$work/err")"
  grep -qF "closed normally (renderer $renderer)" "$log" || fail "no normal close for $renderer"
  passed=$((passed + 1))
}

# The default order: dx12 is not available here, the next renderer opens.
rm -f "$log"
"$qorvel" --size 1280x800 >"$work/out" 2>"$work/err" &
app_pid=$!
wait_for_line "$log" "window open (renderer" 60 || fail "no window in the default order"
grep -qF "start QORVEL Orvane 1.5.0; renderers to try: dx12, vulkan, glow" "$log" || fail "start line"
grep -qF "renderer dx12 did not start: Direct3D 12 is not available on this platform" "$log" || fail "dx12 line"
kill -TERM "$app_pid"; wait "$app_pid" || fail "default run exit code"
app_pid=""
passed=$((passed + 1))

run_window glow --renderer opengl --theme light --size 1280x800
run_window gl --renderer gles --theme dark --size 1280x800
# Vulkan where Mesa provides a driver for this X server.
if command -v vulkaninfo >/dev/null 2>&1 && ! vulkaninfo --summary >/dev/null 2>&1; then
  echo "Vulkan has no driver here: skipping the Vulkan window"
else
  run_window vulkan --renderer vulkan --size 1280x800
fi
# Sizes that make no sense are clamped, not handed to the window system.
run_window glow --renderer glow --size -5x0
echo "$passed passed, 0 failed"
