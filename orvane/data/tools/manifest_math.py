"""Building blocks of the manifest's formulas.

A typeset formula is a tree of JSON arrays: a tag and its arguments
(["g", [...]] a row, ["i", "x"] an italic identifier, ["_", base, script] a
subscript, ["f", top, bottom] a fraction, ...). The helpers here write those
trees from short Python expressions, and `eq` writes the plain-text runs
([text, style] with style 0 normal, 1 superscript, 2 subscript) from a
string with _{...} and ^{...} marks.

Plain strings inside a row are classified by what they look like:

    "12", "0.5"          number          ["n", ...]
    "=", "+", "−", "≤"   operator        ["o", ...]
    ",", ";"             punctuation     ["p", ...]
    "x", "λ"             identifier      ["i", ...]  (one letter)
    "\\text"             upright text    ["r", "text"]
    anything else        upright text    ["r", ...]  (ln, exp, max, brackets)

Use I(...) for an identifier of several letters and T(...) for prose.
"""

import re

OPERATORS = {
    "=", "+", "−", "×", "·", "≤", "≥", "<", ">", "≈", "→", "←", "∈", "±", "≠", "∝", "/", "∣",
    "∩", "∪", "△", "∖", "⇒", "≡", "∼", ":", "↔",
}
PUNCTUATION = {",", ";"}
NUMBER = re.compile(r"^[0-9]+(\.[0-9]+)?$")


def I(text):
    return ["i", text]


def K(text):
    return ["k", text]


def N(text):
    return ["n", str(text)]


def O(text):
    return ["o", text]


def P(text):
    return ["p", text]


def R(text):
    return ["r", text]


def T(text):
    return ["t", text]


def S(width):
    return ["s", width]


def node(item):
    """A node from a node or from a plain string classified by its look."""
    if isinstance(item, list):
        return item
    if not isinstance(item, str):
        raise TypeError(f"not a node: {item!r}")
    if item.startswith("\\") and len(item) > 1:
        return R(item[1:])
    if NUMBER.match(item):
        return N(item)
    if item in OPERATORS:
        return O(item)
    if item in PUNCTUATION:
        return P(item)
    if len(item) == 1 and item.isalpha():
        return I(item)
    return R(item)


def g(*items):
    """A row of nodes."""
    return ["g", [node(item) for item in items]]


def grp(item):
    """A script, fraction or root position: always a row."""
    if isinstance(item, tuple):
        return g(*item)
    if isinstance(item, list) and item and item[0] == "g":
        return item
    return g(item)


def sub(base, script):
    return ["_", node(base), grp(script)]


def sup(base, script):
    return ["^", node(base), grp(script)]


def subsup(base, lower, upper):
    return ["^_", node(base), grp(lower), grp(upper)]


def frac(top, bottom):
    return ["f", grp(top), grp(bottom)]


def stack(top, bottom):
    """A fraction without its bar, as in a binomial coefficient."""
    return ["f", grp(top), grp(bottom), 0]


def binom(top, bottom):
    return ["d", "(", ")", g(stack(top, bottom))]


def root(radicand):
    return ["q", grp(radicand)]


def hat(body):
    return ["a", "hat", grp(body)]


def bar(body):
    return ["a", "bar", grp(body)]


def delim(opening, closing, *items):
    return ["d", opening, closing, g(*items)]


def paren(*items):
    return delim("(", ")", *items)


def brackets(*items):
    return delim("[", "]", *items)


def braces(*items):
    return delim("{", "}", *items)


def abs_(*items):
    return delim("|", "|", *items)


def floor(*items):
    return delim("⌊", "⌋", *items)


def big(operator, lower=None, upper=None):
    """A large operator (∑, ∏, max, min) with optional limits."""
    return ["L", operator, None if lower is None else grp(lower), None if upper is None else grp(upper)]


def matrix(rows, opening="(", closing=")", align="c"):
    return ["m", [[grp(cell) for cell in row] for row in rows], opening, closing, align]


def cases(*rows):
    """A brace on the left of rows [value, condition], set left-aligned."""
    return ["m", [[grp(value), grp(condition)] for value, condition in rows], "{", "", "l"]


GAP = S(1.0)  # a wide gap between two statements; the window may break a long formula there
THIN = S(0.17)
MEDIUM = S(0.25)


def matching_brace(text, start):
    """The index of the "}" that closes the "{" at `start`."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    raise ValueError("unclosed brace in " + text)


def eq(text):
    """Plain-text runs from a string with _{...} (subscript) and ^{...}
    (superscript) marks: eq("N_{k} = n - k + 1") gives
    [["N", 0], ["k", 2], [" = n - k + 1", 0]]. Runs cannot nest, so a mark
    inside a script keeps its content in that script with a plain "_" or
    "^": eq("2^{n_{AB}}") gives [["2", 0], ["n_AB", 1]]."""
    runs = []
    i = 0
    plain = []
    while i < len(text):
        mark = text[i:i + 2]
        if mark in ("_{", "^{"):
            close = matching_brace(text, i + 1)
            if plain:
                runs.append(["".join(plain), 0])
                plain = []
            inner = text[i + 2:close].replace("_{", "_").replace("^{", "^").replace("}", "")
            runs.append([inner, 2 if mark == "_{" else 1])
            i = close + 1
        else:
            plain.append(text[i])
            i += 1
    if plain:
        runs.append(["".join(plain), 0])
    merged = []
    for run in runs:
        if merged and merged[-1][1] == run[1]:
            merged[-1][0] += run[0]
        else:
            merged.append(run)
    return merged
