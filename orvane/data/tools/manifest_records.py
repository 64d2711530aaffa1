"""One capability of the manifest as the tables write it, and its two JSON
forms: the record under "caps" and the entry under "explain"."""

from dataclasses import dataclass, field


@dataclass
class Cap:
    key: str
    name: str
    purpose: str
    eq: list                    # plain-text runs (manifest_math.eq)
    conditions: list            # texts
    outputs: list               # (symbol, meaning) pairs, in result order
    question: str
    example: list               # (input name, value text) pairs
    math: list                  # the typeset formula
    cond_math: list = None      # one tree or None per condition; None: no list
    short: str = None           # explanation templates; None: no entry
    standard: str = None
    kind: str = "procedure"

    def record(self):
        record = {
            "name": self.name,
            "kind": self.kind,
            "purpose": self.purpose,
            "eq": self.eq,
            "conditions": self.conditions,
            "outputs": [{"symbol": s, "meaning": m, "unit": ""} for s, m in self.outputs],
            "question": self.question,
            "math": self.math,
        }
        if self.cond_math is not None:
            record["cond_math"] = self.cond_math
        record["example"] = {name: [value, ""] for name, value in self.example}
        return record

    def explain(self):
        if self.short is None and self.standard is None:
            return None
        return {"short": self.short, "standard": self.standard}


@dataclass
class Topic:
    name: str
    caps: list = field(default_factory=list)
