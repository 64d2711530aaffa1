#!/usr/bin/env python3
"""Writes what the question reader makes of a set of questions, one line each:
the question, its outcome, capability, asked quantity and the values read,
so that two builds can be compared line by line with diff. Messages are left
out: a change of displayed texts must not show as a change of reading.

    python3 orvane/data/tools/ask_snapshot.py build/tools/qo/qo > before.txt
    python3 orvane/data/tools/ask_snapshot.py build/tools/qo/qo more.txt > before.txt

The questions are every wording of orvane/data/wordings (outside lines too),
every example question and template of the pack document, then every line of
the files named after the program (one question a line, "#" lines skipped).
"""

import json
import subprocess
import sys
from pathlib import Path

from wordings_counts import PREFIXES, WORDINGS

PACK = Path(__file__).resolve().parent.parent / "pack.json"


def wording_questions():
    out = []
    for path in sorted(WORDINGS.glob("*.txt")):
        for line in path.read_text(encoding="utf-8").splitlines():
            if not line or line.startswith("#") or line.startswith("["):
                continue
            for prefix in PREFIXES:
                if line.startswith(prefix):
                    line = line[len(prefix):]
            out.append(line.rsplit(" => ", 1)[0] if " => " in line else line)
    return out


def pack_questions():
    pack = json.loads(PACK.read_text(encoding="utf-8"))
    out = []
    for procedure in pack["procedures"]:
        out += procedure.get("questions", []) + procedure.get("templates", [])
    return [q for q in out if isinstance(q, str)]


def file_questions(paths):
    out = []
    for name in paths:
        for line in Path(name).read_text(encoding="utf-8").splitlines():
            if line.strip() and not line.startswith("#"):
                out.append(line)
    return out


def reading(answer):
    """The parts of an AskResult that say what was read, never a message."""
    return json.dumps({
        "outcome": answer.get("outcome"),
        "capability": answer.get("capability"),
        "target": answer.get("target"),
        "inputs": answer.get("inputs"),
        "needs": answer.get("needs"),
        "reading": answer.get("reading"),
        "alternatives": [a.get("capability") for a in answer.get("alternatives", [])],
    }, sort_keys=True, ensure_ascii=False)


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    questions = [q for q in wording_questions() + pack_questions() + file_questions(argv[1:]) if "\n" not in q]
    run = subprocess.run([argv[0], "ask"], input="".join(q + "\n" for q in questions),
                         capture_output=True, text=True, check=True)
    answers = run.stdout.splitlines()
    if len(answers) != len(questions):
        print(f"ask_snapshot: {len(questions)} questions but {len(answers)} answers", file=sys.stderr)
        return 1
    for q, line in zip(questions, answers):
        print(q + "\t" + reading(json.loads(line)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
