#!/usr/bin/env bash
# The whole program under hostile input, inside a 2 GB address space: every
# capability with its largest admitted inputs finishes and solves,
# and a request of 16 MiB of nested brackets, a 1 MB question, a Newick text
# 100,000 levels deep and an endless stream without line breaks each get a
# clear refusal. The inputs are made on the fly.
# Usage: whole_program_limits_test.sh QO PACK_JSON EXAMPLES_JSONL GENERATOR
set -euo pipefail
qo=$1 pack=$2 examples=$3 generator=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -v 2097152
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each reply line's outcome, or "NOT-JSON".
outcomes() {
  python3 -c '
import json, sys
for line in sys.stdin:
    try:
        print(json.loads(line).get("outcome", "NO-OUTCOME"))
    except ValueError:
        print("NOT-JSON")'
}

# 1. The largest admitted inputs of every capability: each solves.
python3 "$generator" "$pack" "$examples" > "$work/largest.jsonl"
requests=$(wc -l < "$work/largest.jsonl")
if ! timeout 600 "$qo" solve < "$work/largest.jsonl" > "$work/largest.out"; then
  fail "qo solve did not finish the largest inputs (status $?)"
fi
replies=$(wc -l < "$work/largest.out")
[ "$replies" = "$requests" ] || fail "$replies replies to $requests largest requests"
if outcomes < "$work/largest.out" | grep -v '^SOLVED$' > "$work/unsolved"; then
  fail "largest inputs not solved: $(grep -v '"SOLVED"' "$work/largest.out" | head -c 600)"
fi
echo "largest inputs: $(outcomes < "$work/largest.out" | sort | uniq -c | tr '\n' ' ')"

# 2. 16 MiB of nested brackets: refused as an unreadable request.
{ head -c 16777216 /dev/zero | tr '\0' '['; echo; } | timeout 120 "$qo" solve > "$work/brackets.out" \
  || fail "nested brackets: status $?"
grep -q '"outcome": *"UNRECOGNIZED_FORMAT"' "$work/brackets.out" || fail "nested brackets: $(head -c 300 "$work/brackets.out")"

# 3. A 1 MB question: answered with a refusal and a message.
{ head -c 1000000 /dev/zero | tr '\0' 'a'; echo; } | timeout 120 "$qo" ask > "$work/question.out" \
  || fail "long question: status $?"
if grep -q '"outcome": *"SOLVED"' "$work/question.out" || ! grep -q '"message": *"[^"]' "$work/question.out"; then
  fail "long question: $(head -c 300 "$work/question.out")"
fi

# 4. A Newick text 100,000 levels deep: refused as invalid input.
python3 -c '
import json
deep = "(" * 100000 + "A,B" + ")" * 100000 + ";"
print(json.dumps({"key": "bio_robinson_foulds", "inputs": {"tree1": deep, "tree2": "(A,B);"}}))' \
  | timeout 120 "$qo" solve > "$work/newick.out" || fail "deep Newick: status $?"
grep -q '"outcome": *"INVALID_INPUT"' "$work/newick.out" || fail "deep Newick: $(head -c 300 "$work/newick.out")"

# 5. A stream without line breaks that never ends: the refusal comes once
# the line passes its bound, long before a gigabyte has been read.
set +o pipefail
reply=$(yes a | tr -d '\n' | head -c 1073741824 | timeout 120 "$qo" solve | head -n 1)
set -o pipefail
case "$reply" in
  *'"UNRECOGNIZED_FORMAT"'*'longer than'*) ;;
  *) fail "endless line: ${reply:0:300}" ;;
esac

[ "$failures" = 0 ] || exit 1
echo "all limits hold"
