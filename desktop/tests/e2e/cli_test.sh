#!/usr/bin/env bash
# The command line without a window: the version line, the usage text, and a
# script and a course file that cannot be read.
set -euo pipefail
qorvel=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/qorvel-cli-XXXXXX")
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA="$work/appdata"
fail() { echo "FAIL: $*"; exit 1; }

out=$("$qorvel" --help --version) || fail "--version exited $?"
[ "$out" = "QORVEL Orvane 1.5.0 (model orvane)" ] || fail "version line: $out"
"$qorvel" -V | cmp - <(printf 'QORVEL Orvane 1.5.0 (model orvane)\n') || fail "-V"

cat >"$work/usage" <<'USAGE'
usage: qorvel-orvane [--open <model>/<capability>] [--theme dark|light] [--ask "question"] [--size WxH] [--renderer dx12|vulkan|gl|glow] [--screenshot file.png [--enlarge N]]
       qorvel-orvane --script tour.json [--out <folder>] [--headless] [--record video.mp4 [--fps N] [--frames]]
       qorvel-orvane --do "open the BJT and set R1 to 120 ohm" [--plan] [--open <model>/<capability>] [--headless]
       qorvel-orvane --control [--out <folder>] [--headless]
       qorvel-orvane --course course.json --out <folder> [--headless] [--only <lesson id>]
       qorvel-orvane --selftest | --version
USAGE
"$qorvel" --help | cmp - "$work/usage" || fail "--help text differs"
"$qorvel" -h | cmp - "$work/usage" || fail "-h text differs"

set +e
err=$("$qorvel" --script "$work/missing.json" 2>&1 >/dev/null); code=$?
set -e
[ "$code" = 2 ] || fail "missing script exit code $code"
[ "$err" = "could not read the script $work/missing.json: No such file or directory" ] || fail "missing script: $err"

# A course file that is missing: its message, exit code 2, no window.
set +e
err=$("$qorvel" --course c.json 2>&1 >/dev/null); code=$?
set -e
[ "$code" = 2 ] || fail "--course c.json exit code $code"
[ "$err" = "could not read the course c.json: No such file or directory" ] || fail "--course c.json said: $err"
[ ! -e "$LOCALAPPDATA/QORVEL/qorvel.log" ] || ! grep -q "window open" "$LOCALAPPDATA/QORVEL/qorvel.log" \
  || fail "a course run opened a window"
echo "1 passed, 0 failed"
