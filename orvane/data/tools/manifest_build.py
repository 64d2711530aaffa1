#!/usr/bin/env python3
"""Writes the model manifest (orvane/data/manifest.json) and the catalogue
(orvane/data/catalogue.json) from the tables of manifest_<topic>.py.

    python3 orvane/data/tools/manifest_build.py          # write both documents
    python3 orvane/data/tools/manifest_build.py --check  # only compare with the files

Before writing, every record is checked: each formula tree is well formed,
each condition has its tree or None, and, against the pack document beside
the manifest, the outputs, the example inputs and every explanation
placeholder name what the capability declares. The documents are compact
UTF-8 JSON, as the program embeds them.
"""

import json
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of caches

from manifest_alignment import ALIGNMENT  # noqa: E402 (after the line above)
from manifest_ecology import ECOLOGY
from manifest_genetics import GENETICS
from manifest_kinetics import KINETICS
from manifest_models import MICROBIAL_GROWTH, POPULATION_BIOLOGY, SYSTEMS_BIOLOGY
from manifest_phylogenetics import PHYLOGENETICS
from manifest_popgen import POPGEN
from manifest_records import Topic
from manifest_sequences import SEQUENCES

DATA = Path(__file__).resolve().parent.parent

MODEL = {
    "id": "orvane",
    "dist": "orvane-qorvel",
    "display": "Orvane",
    "field": "Life Sciences",
    "summary": "DNA and protein sequences, alignment, molecular weights, genetics and population genetics, "
               "phylogenetics, enzyme kinetics, metabolic and population models, and ecology",
    "version": "1.5.0",
}

TOPICS = [
    Topic("Alignment", ALIGNMENT),
    Topic("Ecology", ECOLOGY),
    Topic("Enzyme kinetics", KINETICS),
    Topic("Genetics", GENETICS),
    Topic("Microbial growth", MICROBIAL_GROWTH),
    Topic("Phylogenetics", PHYLOGENETICS),
    Topic("Population biology", POPULATION_BIOLOGY),
    Topic("Population genetics", POPGEN),
    Topic("Sequences", SEQUENCES),
    Topic("Systems biology", SYSTEMS_BIOLOGY),
]

# The capabilities that carry no explanation templates.
UNEXPLAINED = {"bio_protein_extinction", "bio_restriction_sites", "bio_transcription"}

PLACEHOLDER = re.compile(r"\{(in|out|val|unit):([A-Za-z_][A-Za-z0-9_]*)\}")

# ---- checks ----------------------------------------------------------------


def math_problem(node):
    """The first malformed node of a formula tree, as the program's check
    words it, or None."""
    if not isinstance(node, list) or not node or not isinstance(node[0], str):
        return f"not a node: {json.dumps(node, ensure_ascii=False)}"
    tag, args = node[0], node[1:]
    n = len(args)

    def all_of(nodes):
        for item in nodes:
            problem = math_problem(item)
            if problem:
                return problem
        return None

    if tag == "g":
        return all_of(args[0]) if n and isinstance(args[0], list) else "g: row"
    if tag in ("i", "k", "n", "o", "p", "r", "t"):
        return None if n and isinstance(args[0], str) else f"{tag}: text"
    if tag == "s":
        ok = n and isinstance(args[0], (int, float)) and not isinstance(args[0], bool)
        return None if ok else "s: em"
    if tag in ("_", "^") and n == 2:
        return all_of(args)
    if tag == "^_" and n == 3:
        return all_of(args)
    if tag == "f" and n >= 2:
        return all_of(args[:2])
    if tag == "q" and n >= 1:
        return all_of(args[:2])
    if tag == "a" and n == 2:
        return math_problem(args[1]) if isinstance(args[0], str) else "a: text"
    if tag == "d" and n == 3:
        return math_problem(args[2]) if isinstance(args[0], str) and isinstance(args[1], str) else "d: text"
    if tag == "L" and n == 3:
        if not isinstance(args[0], str):
            return "L: text"
        return all_of([a for a in args[1:] if a is not None])
    if tag == "m" and n >= 3:
        if not isinstance(args[0], list):
            return "m: rows"
        for row in args[0]:
            if not isinstance(row, list):
                return "m: row"
            problem = all_of(row)
            if problem:
                return problem
        return None if isinstance(args[1], str) and isinstance(args[2], str) else "m: text"
    return f"unknown node {tag} with {n} arguments"


def record_problems(cap, declared):
    """What is wrong with one capability, as a list of texts."""
    problems = []
    trees = [("math", cap.math)]
    if cap.cond_math is not None:
        if len(cap.cond_math) != len(cap.conditions):
            problems.append("cond_math needs one entry per condition")
        trees += [("cond_math", tree) for tree in cap.cond_math if tree is not None]
    for field, tree in trees:
        if tree[0] != "g":
            problems.append(f"{field}: a formula is a row")
        problem = math_problem(tree)
        if problem:
            problems.append(f"{field}: {problem}")
    if (cap.key in UNEXPLAINED) != (cap.short is None and cap.standard is None):
        problems.append("explanation templates present or missing against the list")
    if declared is None:
        return problems
    inputs, outputs = declared
    if [symbol for symbol, _ in cap.outputs] != outputs:
        problems.append(f"outputs {[s for s, _ in cap.outputs]} differ from the pack's {outputs}")
    if [name for name, _ in cap.example] != inputs:
        problems.append(f"example inputs {[n for n, _ in cap.example]} differ from the pack's {inputs}")
    for template in (cap.short, cap.standard):
        for kind, name in PLACEHOLDER.findall(template or ""):
            known = {"in": inputs, "out": outputs}.get(kind, inputs + outputs)
            if name not in known:
                problems.append(f"placeholder {{{kind}:{name}}} names nothing of the capability")
    return problems


def pack_declarations():
    """Each capability's input and output symbols from the pack document, or
    None when the pack cannot be read."""
    try:
        pack = json.loads((DATA / "pack.json").read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return None
    return {p["key"]: ([i["symbol"] for i in p["inputs"]], [o["symbol"] for o in p["outputs"]])
            for p in pack["procedures"]}


def check(caps):
    declarations = pack_declarations()
    problems = []
    keys = [cap.key for cap in caps]
    if len(set(keys)) != len(keys):
        problems.append("a capability key appears twice")
    for cap in caps:
        declared = None if declarations is None else declarations.get(cap.key)
        if declarations is not None and declared is None:
            problems.append(f"{cap.key}: not in the pack")
        problems += [f"{cap.key}: {p}" for p in record_problems(cap, declared)]
    if declarations is not None and set(declarations) != set(keys):
        problems.append(f"the pack has other capabilities: {sorted(set(declarations) ^ set(keys))}")
    return problems

# ---- documents -------------------------------------------------------------


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def manifest_document():
    caps = [cap for topic in TOPICS for cap in topic.caps]
    document = dict(MODEL)
    document["topics"] = [{"name": t.name, "caps": [cap.key for cap in t.caps]} for t in TOPICS]
    document["caps"] = {cap.key: cap.record() for cap in caps}
    document["explain"] = {cap.key: cap.explain() for cap in caps if cap.explain() is not None}
    # Key order of the document: id, dist, display, field, summary, version, topics, caps, explain.
    return compact(document)


def catalogue_document():
    row = {key: MODEL[key] for key in ("id", "display", "field", "summary", "version")}
    row["topics"] = [{"name": t.name, "caps": [[cap.key, cap.name, cap.kind] for cap in t.caps]} for t in TOPICS]
    return compact([row])


def main(argv):
    caps = [cap for topic in TOPICS for cap in topic.caps]
    problems = check(caps)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    documents = {DATA / "manifest.json": manifest_document(), DATA / "catalogue.json": catalogue_document()}
    if "--check" in argv:
        stale = [path.name for path, text in documents.items()
                 if not path.exists() or path.read_text(encoding="utf-8") != text]
        if stale:
            print("out of date: " + ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    for path, text in documents.items():
        path.write_text(text, encoding="utf-8")
    print(f"{len(caps)} capabilities, {sum(1 for c in caps if c.explain())} explained")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
