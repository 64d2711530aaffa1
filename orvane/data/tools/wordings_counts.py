#!/usr/bin/env python3
"""Counts what the question reader makes of the wordings of orvane/data/wordings:
how many are solved by their own capability, how many ask back naming it
(NEEDS_INPUT), how many name another capability, and how many of the
"Name: symbol = value" wordings are solved. A comment line "#: name" puts
the wordings after it, up to the next block or tag, in the class "name",
and each class is counted too.

    python3 orvane/data/tools/wordings_counts.py build/tools/qo/qo       # the counts
    python3 orvane/data/tools/wordings_counts.py build/tools/qo/qo -v    # and every wording not solved

Whether a solved wording has the right values is the table test's business
(PackWordings in orvane/tests/pack); this only counts.
"""

import json
import re
import subprocess
import sys
from pathlib import Path

WORDINGS = Path(__file__).resolve().parent.parent / "wordings"
PREFIXES = ("needs: ", "ambiguous: ", "open: ", "outside: ")
NAME_FORM = re.compile(r"^[^?:=]+: [A-Za-z_][A-Za-z0-9_]* = ")


def wordings():
    """(file:line, capability key, question, class or None) of every wording about a capability."""
    out = []
    for path in sorted(WORDINGS.glob("*.txt")):
        key = tag = None
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if line.startswith("#:"):
                tag = line[2:].strip()
                continue
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                key = line[1:line.index("]")]
                tag = None
                continue
            for prefix in PREFIXES:
                if line.startswith(prefix):
                    line = line[len(prefix):]
            if " => " in line:
                line = line.rsplit(" => ", 1)[0]
            if key != "none":
                out.append((f"{path.name}:{number}", key, line, tag))
    return out


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    rows = wordings()
    run = subprocess.run([argv[0], "ask"], input="".join(row[2] + "\n" for row in rows),
                         capture_output=True, text=True, check=True)
    answers = [json.loads(line) for line in run.stdout.splitlines()]
    counts = dict.fromkeys(("wordings", "solved", "asks back", "other capability", "refused",
                            "name forms", "name forms solved"), 0)
    classes = {}
    for (where, key, q, tag), answer in zip(rows, answers, strict=True):
        outcome, capability = answer.get("outcome"), answer.get("capability", "")
        name_form = bool(NAME_FORM.match(q))
        counts["wordings"] += 1
        if tag:
            tally = classes.setdefault(tag, dict.fromkeys(("wordings", "solved", "asks back", "other capability"), 0))
            tally["wordings"] += 1
            if capability == key:
                tally["solved" if outcome == "SOLVED" else "asks back"] += 1
            elif capability:
                tally["other capability"] += 1
        counts["name forms"] += name_form
        if capability == key and outcome == "SOLVED":
            counts["solved"] += 1
            counts["name forms solved"] += name_form
            continue
        if capability == key and outcome in ("NEEDS_INPUT", "AMBIGUOUS"):
            counts["asks back"] += 1
        elif capability and capability != key:
            counts["other capability"] += 1
        else:
            counts["refused"] += 1
        if "-v" in argv:
            print(f"{where} [{key}] {q}\n    {outcome} {capability}: {answer.get('message', '')}")
    print(", ".join(f"{name} {count}" for name, count in counts.items()))
    for tag, tally in sorted(classes.items()):
        print(f"  class {tag}: " + ", ".join(f"{name} {count}" for name, count in tally.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
