#!/usr/bin/env python3
"""Writes the question data of the pack document (orvane/data/pack.json):
the documented question forms ("forms") and each procedure's "keywords"
(questions_keywords.py), "templates" and "questions", from the tables of
questions_<topic>.py; and the
generated part of the reader document (orvane/data/reader.json): the
everyday words ("everyday"), the methods no capability computes
("unoffered"), the statistics a question may ask ("statistics"), the
capability nearest some unoffered methods ("nearest") and each
capability's reader "keywords". Every
other part of either document is left as it is.

    python3 orvane/data/tools/questions_build.py          # write the documents
    python3 orvane/data/tools/questions_build.py --check  # only compare with the files

Before writing, every record is checked against the procedures of the
document: each capability once, every input of a solved form declared,
every required input stated, every check changing exactly one value, and
the form totals the question reader is documented with.
"""

import json
import sys
from pathlib import Path

from questions_alignment import ALIGNMENT
from questions_ecology import ECOLOGY
from questions_general import (EVERYDAY_WORDS, GENERAL_NEEDS, GENERAL_UNRECOGNIZED, NEAREST_CAPABILITIES,
                               OTHER_SUBJECT_WORDS, STATISTIC_WORDINGS, UNOFFERED_WORDINGS)
from questions_genetics import GENETICS, POPGEN
from questions_keywords import SUBJECT_KEYWORDS
from questions_kinetics import KINETICS
from questions_models import MODELS
from questions_phylogenetics import PHYLOGENETICS
from questions_records import Ask, Said, recorded, written
from questions_sequences import SEQUENCES

PACK = Path(__file__).resolve().parent.parent / "pack.json"
READER = Path(__file__).resolve().parent.parent / "reader.json"

CAPABILITIES = ALIGNMENT + SEQUENCES + KINETICS + PHYLOGENETICS + GENETICS + POPGEN + ECOLOGY + MODELS

# The form totals of this pack: beside the documented questions, two
# questions outside the model that the reader would otherwise take for one
# of its capabilities.
TOTALS = {"SOLVED": 184, "UNRECOGNIZED_FORMAT": 169, "NEEDS_INPUT": 86, "INVALID_INPUT": 18}
SOLVED_WITHOUT_CHECKS = 63
MAX_CHECKS = 12


class DataError(Exception):
    pass


def ask_question(name, values):
    return name + ": " + ", ".join(f"{symbol} = {written(value)}" for symbol, value in values)


def recorded_inputs(procedure, values):
    types = {spec["symbol"]: spec["type"] for spec in procedure["inputs"]}
    inputs = {}
    for symbol, value in values:
        if symbol not in types:
            raise DataError(f"{procedure['key']}: no input '{symbol}'")
        inputs[symbol] = value if isinstance(value, str) else recorded(value, types[symbol])
    return inputs


def changed(values, change):
    if len(change) != 1:
        raise DataError(f"a check changes one value, not {change}")
    (symbol, value), = change.items()
    if symbol not in dict(values):
        raise DataError(f"a check changes '{symbol}', which the form does not state")
    return [(s, value if s == symbol else v) for s, v in values]


def solved_form(procedure, form):
    """The pack entry of one solved form, with its checks."""
    if isinstance(form, Ask):
        q = ask_question(form.name, form.values)
        variants = [(ask_question(form.name, changed(form.values, change)), changed(form.values, change))
                    for change in form.checks]
    elif isinstance(form, Said):
        q = form.q
        variants = [(text, changed(form.values, change)) for text, change in form.checks]
    else:
        raise DataError(f"{procedure['key']}: unknown form {form!r}")
    inputs = recorded_inputs(procedure, form.values)
    required = [spec["symbol"] for spec in procedure["inputs"] if spec.get("required", True)]
    missing = [symbol for symbol in required if symbol not in inputs]
    if missing:
        raise DataError(f"{procedure['key']}: '{q}' does not state {missing}")
    if len(variants) > MAX_CHECKS:
        raise DataError(f"{procedure['key']}: more than {MAX_CHECKS} checks")
    checks = []
    for text, values in variants:
        check_inputs = recorded_inputs(procedure, values)
        differing = [k for k in inputs if inputs[k] != check_inputs[k]]
        if len(differing) != 1 or text == q:
            raise DataError(f"{procedure['key']}: check '{text}' must change exactly one value")
        checks.append({"q": text, "inputs": check_inputs})
    return {"q": q, "outcome": "SOLVED", "key": procedure["key"], "inputs": inputs, "checks": checks}


def build(document):
    procedures = {p["key"]: p for p in document["procedures"]}
    keys = [c.key for c in CAPABILITIES]
    if sorted(keys) != sorted(procedures) or len(set(keys)) != len(keys):
        raise DataError("the tables must hold every procedure of the document once")
    forms = []
    per_key = {}
    for cap in CAPABILITIES:
        procedure = procedures[cap.key]
        solved = [solved_form(procedure, form) for form in cap.solved]
        forms += solved
        forms += [{"q": r.q, "outcome": "INVALID_INPUT"} for r in cap.invalid]
        forms += [{"q": q, "outcome": "NEEDS_INPUT"} for q in cap.needs]
        forms += [{"q": q, "outcome": "UNRECOGNIZED_FORMAT"} for q in cap.unrecognized]
        templates = [f["q"] for f, form in zip(solved, cap.solved) if isinstance(form, Ask)]
        questions = ([f["q"] for f, form in zip(solved, cap.solved) if isinstance(form, Said)]
                     + list(cap.needs) + [r.q for r in cap.invalid])
        per_key[cap.key] = (list(SUBJECT_KEYWORDS[cap.key]), templates, questions)
    forms += [{"q": q, "outcome": "NEEDS_INPUT"} for q in GENERAL_NEEDS]
    forms += [{"q": q, "outcome": "UNRECOGNIZED_FORMAT"} for q in GENERAL_UNRECOGNIZED]

    seen = {}
    for form in forms:
        folded = " ".join(form["q"].lower().split())
        if folded in seen:
            raise DataError(f"documented twice: '{form['q']}'")
        seen[folded] = form
    totals = {outcome: sum(1 for f in forms if f["outcome"] == outcome) for outcome in TOTALS}
    without_checks = sum(1 for f in forms if f["outcome"] == "SOLVED" and not f["checks"])
    if totals != TOTALS or without_checks != SOLVED_WITHOUT_CHECKS:
        raise DataError(f"totals {totals}, {without_checks} solved forms without checks; "
                        f"expected {TOTALS} and {SOLVED_WITHOUT_CHECKS}")

    document["forms"] = forms
    for procedure in document["procedures"]:
        procedure["keywords"], procedure["templates"], procedure["questions"] = per_key[procedure["key"]]
    return document


def build_reader(reader):
    """The reader document with its generated words: the everyday words, the
    unoffered methods, the statistics, the capability nearest each of some
    unoffered methods, the words of other subjects, and each capability's
    keywords in table order, its other entries kept."""
    old = reader.get("capabilities", {})
    capabilities = {}
    for cap in CAPABILITIES:
        entry = {"keywords": list(cap.keywords)}
        entry.update({k: v for k, v in old.get(cap.key, {}).items() if k != "keywords"})
        capabilities[cap.key] = entry
    return {"everyday": list(EVERYDAY_WORDS), "unoffered": list(UNOFFERED_WORDINGS),
            "statistics": list(STATISTIC_WORDINGS), "nearest": dict(NEAREST_CAPABILITIES),
            "other_subjects": list(OTHER_SUBJECT_WORDS), "capabilities": capabilities}


def reader_json(value, depth=0):
    """The reader document as text: a line group per capability, one line per
    list of words and per input or output."""
    pad = " " * depth
    if isinstance(value, dict) and value and depth < 3 and any(isinstance(v, dict) for v in value.values()):
        items = [f'{pad} {json.dumps(k, ensure_ascii=False)}: {reader_json(v, depth + 1).lstrip()}' for k, v in value.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}" + ("\n" if depth == 0 else "")
    return pad + json.dumps(value, ensure_ascii=False)


def refused_cases(document):
    """The refused questions with the inputs they state, for probes."""
    procedures = {p["key"]: p for p in document["procedures"]}
    return [{"q": r.q, "key": cap.key, "inputs": recorded_inputs(procedures[cap.key], r.values)}
            for cap in CAPABILITIES for r in cap.invalid]


def main(argv):
    text = PACK.read_text(encoding="utf-8")
    try:
        document = build(json.loads(text))
    except DataError as error:
        print(f"questions_build: {error}", file=sys.stderr)
        return 1
    out = json.dumps(document, indent=2, ensure_ascii=False) + "\n"
    reader_text = READER.read_text(encoding="utf-8") if READER.exists() else "{}"
    reader_out = reader_json(build_reader(json.loads(reader_text)))
    if "--refused" in argv:
        print(json.dumps(refused_cases(document), indent=1))
        return 0
    if "--check" in argv:
        for name, written, current in (("pack.json", out, text), ("reader.json", reader_out, reader_text)):
            if written != current:
                print(f"questions_build: {name} differs from the tables", file=sys.stderr)
                return 1
        return 0
    PACK.write_text(out, encoding="utf-8")
    READER.write_text(reader_out, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
