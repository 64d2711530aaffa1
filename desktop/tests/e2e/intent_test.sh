#!/usr/bin/env bash
# One sentence drives the window: "--do" reports its plan, runs its steps and
# takes the screenshot; "--plan" only reports; a refused or not-understood
# sentence fails its step with exit 1; "help" says the help text.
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
echo "ok"
