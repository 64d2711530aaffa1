#!/usr/bin/env python3
"""Prints one `qo solve` request line per capability of the model, each input
as large as its declaration admits: texts and vectors grown to their
max_length from the worked example, trees with as many leaves as fit,
pedigrees as long chains, matrices at the reader's cap of a million cells,
bounded integers at their maximum.

Where a procedure admits less than its declaration (alignments bound the
product of the lengths, distance matrices the taxa, flux balance the
network), the procedure's own bound is used, so that every request is one
the model answers.

Usage: largest_requests.py PACK_JSON EXAMPLES_JSONL
"""
import json
import random
import sys


def cycle_to(items, count):
    return [items[i % len(items)] for i in range(count)]


def grow_words(text, limit, sep=" "):
    words = text.split()
    out, size = [], 0
    i = 0
    while True:
        word = words[i % len(words)]
        extra = len(word) + (len(sep) if out else 0)
        if size + extra > limit:
            return sep.join(out)
        out.append(word)
        size += extra
        i += 1


def leaf_names(limit, per_leaf):
    return ["t%d" % i for i in range(max(2, limit // per_leaf))]


def balanced_tree(names, length=""):
    def build(lo, hi):
        if hi - lo == 1:
            return names[lo] + length
        mid = (lo + hi) // 2
        return "(" + build(lo, mid) + "," + build(mid, hi) + ")" + length
    return build(0, len(names)) + ";"


def tree_text(limit, with_lengths):
    per_leaf = 16 if with_lengths else 9
    names = leaf_names(limit, per_leaf)
    while True:
        text = balanced_tree(names, ":1" if with_lengths else "")
        if len(text) <= limit:
            return text, names
        names = names[: len(names) * 9 // 10]


def matrix(rows, cols, symmetric):
    if symmetric:  # distances without ties
        rng = random.Random(7)
        d = [[0.0] * cols for _ in range(rows)]
        for i in range(rows):
            for j in range(i + 1, cols):
                d[i][j] = d[j][i] = round(rng.uniform(10, 100), 3)
        return d
    return [[(i * 31 + j * 17) % 5 - 2 for j in range(cols)] for i in range(rows)]


# Bounds the procedures set below their declared lengths: letters of each
# of the two sequences (the square root of the length product), the side
# of a distance matrix, a stoichiometric matrix's rows and columns.
PAIR_LETTERS = {
    "bio_edit_distance": 2000,
    "bio_global_alignment_affine": 1000, "bio_global_alignment_score": 1000,
    "bio_local_alignment_affine": 1000, "bio_local_alignment_score": 1000,
    "bio_protein_global_blosum62": 1000, "bio_protein_local_blosum62": 1000,
    "bio_semiglobal_alignment_score": 1000,
}
MATRIX_SHAPE = {"bio_neighbor_joining": (30, 30), "bio_upgma": (30, 30), "bio_flux_balance_analysis": (15, 20)}
GENOTYPE_KEYS = {"bio_cross_genotype_probability", "bio_cross_phenotype_ratio"}
GENOTYPE_LOCI = 6
# A protein with acidic and basic residues, so that its charge crosses zero.
PROTEIN = "MAEGEITTFTALTEKFNLPPGNYKKPKLLYCSNGGHFLRILPDGTVDGTRDRSDQHIQL"


def genotype():
    return "".join(c + c.lower() for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[:GENOTYPE_LOCI])


def pedigree(edges):
    # Each individual's parents: the one before it and a founder.
    pairs = []
    for i in range(1, edges // 2 + 1):
        pairs += ["I%d-I%d" % (i - 1, i), "F%d-I%d" % (i, i)]
    return ", ".join(pairs), "I%d" % (edges // 2)


def largest(procedure, example):
    inputs = dict(example.get("inputs", {}))
    specs = {spec["symbol"]: spec for spec in procedure.get("inputs", [])}
    trees = {}
    for symbol, spec in specs.items():
        value = inputs.get(symbol)
        limit = spec.get("max_length")
        kind = spec.get("type")
        if kind == "integer" and "max" in spec:
            inputs[symbol] = spec["max"]
        elif kind == "vector" and limit and isinstance(value, list) and value:
            inputs[symbol] = cycle_to(value, limit)
        elif kind == "matrix" and isinstance(value, list):
            rows, cols = MATRIX_SHAPE.get(procedure["key"], (1000, 1000))
            inputs[symbol] = matrix(rows, cols, symbol == "D")
        elif kind == "edges" and limit:
            inputs[symbol], last = pedigree(limit)
            if "individual" in specs:
                inputs["individual"] = last
        elif kind == "text" and limit and isinstance(value, str):
            if procedure["key"] in PAIR_LETTERS:
                letters = PAIR_LETTERS[procedure["key"]]
                inputs[symbol] = (value * (letters // max(1, len(value)) + 1))[:letters]
            elif procedure["key"] in GENOTYPE_KEYS:
                inputs[symbol] = genotype()
            elif procedure["key"] == "bio_isoelectric_point":
                inputs[symbol] = (PROTEIN * (limit // len(PROTEIN) + 1))[:limit]
            elif procedure["key"] == "bio_translation":
                inputs[symbol] = (value * (limit // len(value) + 1))[: limit - limit % 3]
            elif symbol.startswith("tree"):
                text, names = tree_text(limit, ":" in value)
                inputs[symbol] = text
                trees[symbol] = names
            elif symbol == "taxa":
                inputs[symbol] = None  # after the tree
            elif symbol == "states":
                inputs[symbol] = None
            elif symbol == "individual" and "pedigree" in specs:
                pass  # the pedigree's last individual
            elif " " in value.strip():
                inputs[symbol] = grow_words(value, limit)
            else:
                inputs[symbol] = (value * (limit // max(1, len(value)) + 1))[:limit]
    names = next(iter(trees.values()), None)
    if names:
        if "taxa" in specs:
            inputs["taxa"] = " ".join(names)[: specs["taxa"]["max_length"]].rsplit(" ", 1)[0]
        if "states" in specs:
            inputs["states"] = " ".join(n + ":ACGT" for n in names)
    return {"key": procedure["key"], "inputs": inputs}


def main():
    pack = json.load(open(sys.argv[1]))
    examples = {}
    for line in open(sys.argv[2]):
        if line.strip():
            request = json.loads(line)
            examples[request["key"]] = request
    for procedure in pack["procedures"]:
        example = examples.get(procedure["key"], {"inputs": {}})
        print(json.dumps(largest(procedure, example), separators=(",", ":")))


if __name__ == "__main__":
    main()
