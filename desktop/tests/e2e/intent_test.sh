#!/usr/bin/env bash
# One sentence drives the window: "--do" reports its plan, runs its steps and
# takes the screenshot; "--plan" only reports; a refused or not-understood
# sentence fails its step with exit 1; "help" says the help text; "do" and
# "plan" control lines report their plans with the state after each step.
qorvel=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && cat "$work/out"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }

run_do() {
  set +e
  (cd "$work" && timeout 90 "$qorvel" --renderer glow "$@" >"$work/out" 2>"$work/err")
  code=$?
  set -e
}

sentence="open gc content and set seq to ATGCGCGC then compute"
run_do --do "$sentence" --screenshot gc.png
[ "$code" = 0 ] || fail "--do exit $code"
head -1 "$work/out" | grep -qF '"plan":["open orvane/bio_gc_content","set seq ATGCGCGC","compute"],"runs":true' || fail "plan line"
sed -n 2p "$work/out" | grep -qF '"step":2,"action":"open orvane/bio_gc_content","ok":true' || fail "step 2"
sed -n 4p "$work/out" | grep -qF '"step":4,"action":"compute","ok":true' || fail "step 4"
sed -n 5p "$work/out" | grep -qF '"action":"screenshot gc.png","ok":true' || fail "screenshot line"
tail -1 "$work/out" | grep -qF '"done":true' || fail "done line"
[ -s "$work/gc.png" ] || fail "no gc.png"
rm -f "$work/gc.png"

run_do --do "$sentence" --plan --screenshot gc.png
[ "$code" = 0 ] || fail "--plan exit $code"
head -1 "$work/out" | grep -qF '"runs":false' || fail "--plan line"
[ ! -e "$work/gc.png" ] || fail "--plan took a screenshot"

run_do --do "please delete the figure"
[ "$code" = 1 ] || fail "refusal exit $code"
grep -qF '"error":"\"delete\" is not something this app does' "$work/out" || fail "refusal text"

run_do --do "hello there"
[ "$code" = 1 ] || fail "not understood exit $code"
grep -qF '"error":"Not understood: \"hello there\".' "$work/out" || fail "not understood text"

run_do --do "help"
[ "$code" = 0 ] || fail "help exit $code"
head -1 "$work/out" | grep -qF '"plan":[],"runs":true,"say":"It understands:' || fail "help line"
# Control lines: "do" runs its plan next, "plan" and read-outs only report.
printf '%s\n' 'do open gc content and set seq to ATGCGCGC then compute' 'plan what is the fraction of G + C?' \
  'do show the second figure' 'do double seq' >"$work/control"
set +e
(cd "$work" && timeout 90 "$qorvel" --renderer glow --control <"$work/control" >"$work/out" 2>"$work/err")
code=$?
set -e
[ "$code" = 0 ] || fail "--control exit $code"
python3 - "$work/out" <<'PY' || fail "control lines"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
actions = [l["action"] for l in lines]
assert actions == ["do open gc content and set seq to ATGCGCGC then compute", "open orvane/bio_gc_content",
                   "set seq ATGCGCGC", "compute", "plan what is the fraction of G + C?", "do show the second figure",
                   "figure 2", "do double seq"], actions
assert [l["step"] for l in lines] == list(range(1, 9))
assert all("state" in l for l in lines)
first = lines[0]
assert first["ok"] and first["runs"] is True and first["plan"] == actions[1:4] and "say" not in first, first
assert lines[3]["state"]["answer"]["values"][0]["value"] == "0.75", lines[3]["state"]["answer"]
read = lines[4]
assert read["ok"] and read["runs"] is False and read["plan"] == [], read
assert read["say"].startswith("Fraction of G + C") and "is 0.75." in read["say"], read["say"]
# After a compute the figures show one at a time: the second is shown.
assert lines[5]["plan"] == ["figure 2"] and lines[5]["runs"] is True
assert lines[6]["ok"] and lines[6]["state"]["figures"]["current"] == 2, lines[6]["state"]["figures"]
last = lines[7]
assert not last["ok"] and last["error"].startswith('seq is "ATGCGCGC" now: only a number'), last
PY
echo "ok"
