#!/usr/bin/env bash
# The runner's own actions as a new user tries them: a script that waits,
# takes screenshots (whole and of the answer), resizes, prints and saves the
# screen state and quits; "--open ... --screenshot"; "--control" fed through
# a pipe; and a run ended by SIGTERM in the middle of a wait.
qorvel=$1
renderer=${QORVEL_E2E_RENDERER:-glow}
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cut -c1-300 "$work/out"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }

# png_size <file>: "WIDTHxHEIGHT" read from the PNG header.
png_size() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
w, h = struct.unpack('>II', data[16:24])
print(f"{w}x{h}")
PY
}

# 1. A script of the runner's own steps.
cd "$work"
cat >"$work/tour.json" <<'JSON'
["open orvane/bio_gc_content", "wait idle", "screenshot a.png", "screenshot b.png answer",
 "resize 1280x800", "state", "state s.json", "wait 300", "quit"]
JSON
set +e
timeout 90 "$qorvel" --renderer "$renderer" --script "$work/tour.json" --out "$work/shots" >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = 0 ] || fail "script exit code $code"
[ "$(wc -l <"$work/out")" = 10 ] || fail "script printed $(wc -l <"$work/out") lines"
a_line=$(sed -n 3p "$work/out")
b_line=$(sed -n 4p "$work/out")
case "$a_line" in '{"step":3,"action":"screenshot a.png","ok":true,"file":"'"$work/shots/a.png"'","width":'*',"renderer":"'"$renderer"'"}') ;; *) fail "a.png line: $a_line" ;; esac
case "$b_line" in '{"step":4,"action":"screenshot b.png answer","ok":true,"file":'*) ;; *) fail "b.png line: $b_line" ;; esac
for shot in a b; do
  line=$([ $shot = a ] && echo "$a_line" || echo "$b_line")
  want=$(echo "$line" | python3 -c 'import json,sys; o=json.loads(sys.stdin.read()); print("%dx%d" % (o["width"], o["height"]))')
  [ "$(png_size "$work/shots/$shot.png")" = "$want" ] || fail "$shot.png is $(png_size "$work/shots/$shot.png"), not $want"
done
[ "$(png_size "$work/shots/a.png")" = "1320x860" ] || fail "a.png size $(png_size "$work/shots/a.png")"
grep -q '^{"step":5,"action":"resize 1280x800","ok":true,"width":1280.0,"height":800.0}$' "$work/out" || fail "resize line"
sed -n 6p "$work/out" | python3 -c '
import json, sys
line = json.loads(sys.stdin.read())
state = line["state"]
assert list(line)[:4] == ["step", "action", "ok", "state"], list(line)
assert state["view"] == "capability" and state["capability"]["id"] == "bio_gc_content", state["view"]
assert state["answer"]["state"] == "answer" and state["idle"] is True, state["answer"]
assert state["window"]["width"] == 1280.0, state["window"]
' || fail "state line"
grep -q '^{"step":7,"action":"state s.json","ok":true,"file":"'"$work/shots/s.json"'"}$' "$work/out" || fail "state file line"
python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert s["capability"]["id"] == "bio_gc_content"' "$work/shots/s.json" \
  || fail "s.json is not the snapshot"
[ "$(tail -c1 "$work/shots/s.json" | od -An -c | tr -d ' ')" = '\n' ] || fail "s.json does not end with a line end"
[ "$(tail -n1 "$work/out")" = '{"done":true,"steps":9,"ok":true}' ] || fail "done line"

# 2. One screenshot once the answer is in.
set +e
timeout 90 "$qorvel" --renderer "$renderer" --open orvane/bio_gc_content --screenshot shot.png >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = 0 ] || fail "--screenshot exit code $code"
[ -f "$work/shot.png" ] || fail "shot.png was not written"
grep -q '"action":"screenshot shot.png","ok":true' "$work/out" || fail "--screenshot line"

# The same through Vulkan, where Mesa's software driver is installed.
if ls /usr/share/vulkan/icd.d/lvp_icd*.json >/dev/null 2>&1 && [ "$renderer" != vulkan ]; then
  set +e
  timeout 90 "$qorvel" --renderer vulkan --open orvane/bio_gc_content --screenshot vk.png >"$work/out" 2>"$work/err"
  code=$?
  set -e
  [ "$code" = 0 ] || fail "vulkan --screenshot exit code $code"
  grep -q '"action":"screenshot vk.png","ok":true,"file":"./vk.png","width":1320,"height":860,"renderer":"vulkan"' "$work/out" \
    || fail "vulkan --screenshot line"
  [ "$(png_size "$work/vk.png")" = "1320x860" ] || fail "vk.png size"
fi

# 3. Control lines through a pipe; closing the pipe closes the window.
printf '%s\n' 'open orvane/bio_gc_content' '' '{"action": "tab", "tab": "explanation"}' '{oops' >"$work/control"
printf 'se\xffarch gc\n' >>"$work/control"
printf 'state\n' >>"$work/control"
set +e
timeout 90 "$qorvel" --renderer "$renderer" --control <"$work/control" >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = 0 ] || fail "--control exit code $code"
python3 - "$work/out" <<'PY' || fail "control lines"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
assert [l["step"] for l in lines] == [1, 2, 3, 4, 5], [l.get("action") for l in lines]
assert all("state" in l for l in lines)
assert lines[0]["ok"] and lines[1]["action"] == "tab explanation" and lines[1]["ok"]
assert lines[2]["action"] == "{oops" and lines[2]["error"].startswith("not valid JSON: "), lines[2]
# The bad byte reads as U+FFFD; the word is then unknown, and the run goes on.
assert lines[3]["action"] == "se\ufffdarch gc" and not lines[3]["ok"], lines[3]["action"]
assert lines[4]["action"] == "state" and lines[4]["state"]["capability"]["id"] == "bio_gc_content"
PY

# 4. SIGTERM while waiting: no done line, exit 1. The signal is sent a
# second after the window opens, well inside the long wait however slow the
# start.
echo '["wait 30000", "home"]' >"$work/long.json"
rm -f "$appdir/qorvel.log"
"$qorvel" --renderer "$renderer" --script "$work/long.json" >"$work/out" 2>"$work/err" &
app_pid=$!
wait_for_line "$appdir/qorvel.log" "window open (renderer" 60 || fail "no window for the SIGTERM run"
sleep 1
kill -TERM "$app_pid"
set +e
wait "$app_pid"
code=$?
set -e
app_pid=""
[ "$code" = 1 ] || fail "SIGTERM exit code $code"
! grep -q '"done"' "$work/out" || fail "a done line after SIGTERM"
echo "runner actions: ok ($renderer)"
