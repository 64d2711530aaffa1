#!/usr/bin/env bash
# The self-test as a new user runs it, without any display: every capability
# computed with its figures, the questions and formulas checked, "=> PASS"
# and exit 0, nothing on standard error and nothing logged; verbose with
# QORVEL_SELFTEST_VERBOSE set even to the empty text.
set -euo pipefail
qorvel=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/qorvel-selftest-XXXXXX")
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA="$work/appdata"
unset QORVEL_SELFTEST_VERBOSE
fail() { echo "FAIL: $*"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }

set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$qorvel" --selftest >"$work/out" 2>"$work/err"; code=$?
set -e
[ "$code" = 0 ] || fail "exit code $code"
[ ! -s "$work/err" ] || fail "standard error is not empty"
[ ! -e "$LOCALAPPDATA" ] || fail "the self-test wrote to the application-data folder"

mapfile -t lines <"$work/out"
[ "${lines[0]}" = "QORVEL Orvane 1.5.0 self-test: 1 models" ] || fail "header: ${lines[0]}"
[ "${lines[1]}" = "model                       caps  solved  figures  explain        ms" ] || fail "table: ${lines[1]}"
[[ "${lines[2]}" =~ ^orvane\ {24}83\ {6}83\ +[0-9]+\ +[0-9]+\ +[0-9]+$ ]] || fail "row: ${lines[2]}"
grep -Eq '^ASK example_questions=[0-9]+ read_as_own_capability=[0-9]+ \([0-9.]+%\) own_in_top6=[0-9]+ \([0-9.]+%\)$' \
  "$work/out" || fail "no ASK line"
grep -Eq '^MATH formulas=[0-9]+ typeset=[0-9]+ \([0-9.]+%\) .* failed=0$' "$work/out" || fail "no MATH line"
summary=${lines[-1]}
[[ "$summary" =~ ^SUMMARY\ models=1\ capabilities=83\ solved=83\ not_answered=0\ crashed=0\ figures=[1-9][0-9]*\ \(capabilities\ with\ figures\ [1-9][0-9]*\)\ figures_not_drawn=0\ explained=[0-9]+\ slowest=[0-9]+ms\ \(orvane/[a-z0-9_]+\)\ total=[0-9]+\.[0-9]s\ threads=[1-8]\ =\>\ PASS$ ]] \
  || fail "summary: $summary"

QORVEL_SELFTEST_VERBOSE= env -u DISPLAY "$qorvel" --selftest >"$work/out" 2>"$work/err" || fail "verbose run failed"
grep -qx "start orvane" "$work/err" || fail "the verbose run did not say it started the model"
echo "1 passed, 0 failed"
