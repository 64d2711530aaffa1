#!/usr/bin/env bash
# QORVEL_CRASH_TEST while the window is created: "panic" writes a panic
# report, "native" a native crash report, each with its log line; a native
# crash on the window thread marks the renderer to avoid.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
fail() { echo "FAIL: $*"; ls -l "$appdir" || true; [ -f "$appdir/qorvel.log" ] && cat "$appdir/qorvel.log"; exit 1; }
log="$appdir/qorvel.log"

set +e
QORVEL_CRASH_TEST=panic "$qorvel" --renderer glow >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = 101 ] || fail "panic exit code $code"
grep -qF "thread 'main' panicked at desktop/src/app/create_app.cpp:" "$work/err" || fail "no panic message: $(cat "$work/err")"
report=$(ls "$appdir"/crash-*.log | head -n1)
[ -n "$report" ] || fail "no panic report"
head -n4 "$report" | sed -n 1p | grep -qx "QORVEL Orvane 1.5.0 (linux $(uname -m))" || fail "report title"
grep -qx "renderer: glow" "$report" || fail "renderer line"
grep -qx "kind: panic" "$report" || fail "kind line"
grep -qx "thread: main" "$report" || fail "thread line"
grep -qx "message: crash test (QORVEL_CRASH_TEST=panic)" "$report" || fail "message line"
grep -q "^at: desktop/src/app/create_app.cpp:[0-9]*:[0-9]*$" "$report" || fail "location line"
grep -qx "backtrace:" "$report" || fail "backtrace"
grep -qF "panic in thread main: crash test (QORVEL_CRASH_TEST=panic) (desktop/src/app/create_app.cpp:" "$log" \
  || fail "panic log line"
[ ! -e "$appdir/renderer.txt" ] || fail "a panic marked the renderer"
rm -f "$report"

set +e
QORVEL_CRASH_TEST=native "$qorvel" --renderer glow >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = $((128 + 11)) ] || fail "native crash exit code $code (expected death by SIGSEGV)"
report=$(ls "$appdir"/crash-*.log | head -n1)
[ -n "$report" ] || fail "no native crash report"
grep -qx "kind: native crash" "$report" || fail "kind line"
grep -qx "exception: 0xC0000005 access violation" "$report" || fail "exception line"
grep -q "^address: 0x[0-9a-f]*$" "$report" || fail "address line"
grep -q "^module: .*qorvel (offset 0x[0-9a-f]*)$" "$report" || fail "module line: $(grep module: "$report")"
grep -qF "native crash 0xC0000005 in " "$log" || fail "native log line"
[ "$(cat "$appdir/renderer.txt")" = "avoid=glow" ] || fail "renderer memory: $(cat "$appdir/renderer.txt")"

# The next start tries an avoided renderer last.
printf 'avoid=vulkan\n' >"$appdir/renderer.txt"
set +e
QORVEL_CRASH_TEST=panic "$qorvel" >/dev/null 2>&1
set -e
grep -qF "renderers to try: dx12, glow, vulkan" "$log" || fail "start line with vulkan avoided"
echo "2 passed, 0 failed"
