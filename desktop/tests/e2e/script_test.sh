#!/usr/bin/env bash
# Scripts drive the window as a new user would write them: a tour prints one
# outcome line per step and the done line, closes the window and exits 0; a
# failing step ends the run with exit 1; an empty script prints only the done
# line; a script that cannot be read opens no window and exits 2.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
log="$appdir/qorvel.log"
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cat "$work/out"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }

# run_script <file>: runs it to its end (at most 90 s); sets $code.
run_script() {
  rm -f "$log"
  set +e
  timeout 90 "$qorvel" --renderer glow --script "$1" >"$work/out" 2>"$work/err"
  code=$?
  set -e
}

# 1. A tour: settings, a comment and eight steps.
cat >"$work/tour.json" <<'JSON'
{"size": "1280x800", "theme": "light",
 "steps": [
  "# GC content, then the explanation in the dark theme",
  "open orvane/bio_gc_content",
  {"action": "set", "input": "seq", "value": "ATGCGCGA"},
  "compute",
  "search gc content",
  "choose 1",
  "tab explanation",
  "theme toggle",
  "copy answer"
 ]}
JSON
run_script "$work/tour.json"
[ "$code" = 0 ] || fail "tour exit code $code"
[ "$(wc -l <"$work/out")" = 9 ] || fail "tour printed $(wc -l <"$work/out") lines"
expected=("open orvane/bio_gc_content" "set seq ATGCGCGA" "compute" "search gc content" "choose 1"
          "tab explanation" "theme toggle" "copy answer")
for i in "${!expected[@]}"; do
  line=$(sed -n "$((i + 1))p" "$work/out")
  case "$line" in
    "{\"step\":$((i + 1)),\"action\":\"${expected[$i]}\",\"ok\":true"*) ;;
    *) fail "line $((i + 1)): $line" ;;
  esac
done
grep -q '^{"step":4,"action":"search gc content","ok":true,"results":[1-9][0-9]*}$' "$work/out" || fail "search results"
grep -q '^{"step":8,"action":"copy answer","ok":true,"copied":"0.625"}$' "$work/out" || fail "copied answer"
[ "$(tail -n1 "$work/out")" = '{"done":true,"steps":8,"ok":true}' ] || fail "tour done line"
grep -q "closed normally" "$log" || fail "the window did not close normally"

# 2. The second of five steps fails: two lines, then the done line.
echo '["home", "compute", "about", "close", "home"]' >"$work/fails.json"
run_script "$work/fails.json"
[ "$code" = 1 ] || fail "failing script exit code $code"
cat >"$work/expected" <<'LINES'
{"step":1,"action":"home","ok":true}
{"step":2,"action":"compute","ok":false,"error":"no capability is open (open one first)"}
{"done":true,"steps":2,"ok":false}
LINES
cmp "$work/out" "$work/expected" || fail "failing script lines"

# 3. No steps: only the done line.
echo '{"steps": []}' >"$work/empty.json"
run_script "$work/empty.json"
[ "$code" = 0 ] || fail "empty script exit code $code"
[ "$(cat "$work/out")" = '{"done":true,"steps":0,"ok":true}' ] || fail "empty script: $(cat "$work/out")"

# 4. The window closed before the script ends: no done line, exit 1.
echo '["home", "wait 60000", "home"]' >"$work/long.json"
rm -f "$log"
"$qorvel" --renderer glow --script "$work/long.json" >"$work/out" 2>"$work/err" &
app_pid=$!
wait_for_line "$work/out" '"action":"home"' 60 || fail "the long script did not start"
kill -TERM "$app_pid"
set +e
wait "$app_pid"
code=$?
set -e
app_pid=""
[ "$code" = 1 ] || fail "closed early: exit code $code"
grep -q '"done"' "$work/out" && fail "closed early: a done line"

# 5. Scripts that cannot be read: the message, no window, exit 2.
printf '{"steps": [' >"$work/broken.json"
echo '["home", {"action": "wait", "ms": 900000}]' >"$work/badstep.json"
echo '{"scale": 9, "steps": ["home"]}' >"$work/badscale.json"
declare -A messages=(
  [broken]="$work/broken.json: the script is not valid JSON: "
  [badstep]="$work/badstep.json: step 2: wait at most 600000 ms"
  [badscale]="$work/badscale.json: \"scale\" is a number from 0.5 to 4 (1.5 draws the interface half as large again)"
)
for name in broken badstep badscale; do
  run_script "$work/$name.json"
  [ "$code" = 2 ] || fail "$name exit code $code"
  [ ! -s "$work/out" ] || fail "$name printed on standard output"
  case "$(cat "$work/err")" in "${messages[$name]}"*) ;; *) fail "$name said: $(cat "$work/err")" ;; esac
  [ ! -f "$log" ] || ! grep -q "window open" "$log" || fail "$name opened a window"
done
echo "PASS: scripts"
