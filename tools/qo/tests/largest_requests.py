#!/usr/bin/env python3
"""Prints one `qo solve` request line per capability of the model, each input
as large as its declaration admits: texts and vectors grown to their
max_length from the worked example, trees with as many leaves as fit,
pedigrees as long chains, matrices at the reader's cap of a million cells,
bounded integers at their maximum.

Usage: largest_requests.py PACK_JSON EXAMPLES_JSONL
"""
import json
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
    if symmetric:
        return [[0 if i == j else 1 + (i + j) % 7 for j in range(cols)] for i in range(rows)]
    return [[(i * 31 + j * 17) % 5 - 2 for j in range(cols)] for i in range(rows)]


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
            n = 1000
            inputs[symbol] = matrix(n, n, symbol == "D")
        elif kind == "edges" and limit:
            inputs[symbol] = ", ".join("I%d-I%d" % (i, i + 1) for i in range(limit))
        elif kind == "text" and limit and isinstance(value, str):
            if symbol.startswith("tree"):
                text, names = tree_text(limit, ":" in value)
                inputs[symbol] = text
                trees[symbol] = names
            elif symbol == "taxa":
                inputs[symbol] = None  # after the tree
            elif symbol == "states":
                inputs[symbol] = None
            elif symbol == "individual" and "pedigree" in specs:
                inputs[symbol] = "I%d" % specs["pedigree"].get("max_length", 1)
            elif " " in value.strip():
                inputs[symbol] = grow_words(value, limit)
            else:
                inputs[symbol] = (value * (limit // max(1, len(value)) + 1))[:limit]
    names = next(iter(trees.values()), None)
    if names:
        if "taxa" in specs:
            inputs["taxa"] = grow_words(" ".join(names), specs["taxa"]["max_length"])
        if "states" in specs:
            inputs["states"] = grow_words(" ".join(n + ":ACGT" for n in names), specs["states"]["max_length"])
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
