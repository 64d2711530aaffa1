"""Records of the pack's question data: one Capability per procedure with its
documented question forms, search keywords and example questions.

A solved form is written either as a "name: symbol = value, ..." question
built from its inputs (Ask) or as a free sentence with its inputs (Said).
Values are written the way a user types them: lists in brackets, numbers in
their shortest form. What the pack records for each value follows the
input's declared type: a number input as a JSON float, an integer input as
a JSON integer, a vector as its items without brackets ("1, 1, 2"), a
matrix as bracketed text, anything else as the text itself.

A check repeats a solved form with one value changed, so that the question
index confirms the place where that value is written.
"""

from dataclasses import dataclass, field


def written(value):
    """The value as a user writes it in a question."""
    if isinstance(value, Written):
        return value.text
    if isinstance(value, bool):
        raise TypeError("no boolean inputs in this model")
    if isinstance(value, list):
        return "[" + ", ".join(written(item) for item in value) + "]"
    if isinstance(value, float):
        text = repr(value)
        return text[:-2] if text.endswith(".0") else text
    return str(value)


def recorded(value, input_type):
    """The value as the pack records it for an input of this type."""
    if isinstance(value, Written):
        return value.recorded
    if input_type == "vector":
        return ", ".join(written(item) for item in value)
    if input_type == "matrix":
        return written(value)
    if input_type == "number":
        # A number input is recorded as a float even when whole, so that the
        # place where it is written reads any value, and all forms of one
        # capability record it alike (1.0 and 1 are different inputs).
        return float(value)
    if input_type == "integer":
        return int(value)
    return value


@dataclass(frozen=True)
class Written:
    """A value whose question text and recorded value are given apart."""
    text: str
    recorded: object


@dataclass
class Ask:
    """A solved form "name: symbol = value, ...", with checks that each
    change one value (a dict of one symbol and its new value)."""
    name: str
    values: list  # (symbol, value) pairs in question order
    checks: list = field(default_factory=list)


@dataclass
class Said:
    """A solved form worded freely, with its inputs and its checks, each a
    (question, {symbol: new value}) pair."""
    q: str
    values: list  # (symbol, value) pairs
    checks: list = field(default_factory=list)


@dataclass
class Refused:
    """A question that names the capability with inputs the procedure
    refuses; `values` are the inputs it states."""
    q: str
    values: list


@dataclass
class Capability:
    key: str
    keywords: list
    solved: list  # Ask and Said forms; the first is the worked example
    needs: list = field(default_factory=list)  # questions short of inputs
    invalid: list = field(default_factory=list)  # Refused questions
    unrecognized: list = field(default_factory=list)  # outside the model
