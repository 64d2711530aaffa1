"""Documented questions that belong to no one capability."""

# A kind of computation asked for without anything to compute it on.
GENERAL_NEEDS = [
    "Align my two sequences",
    "Calculate the diversity of my sample",
]

# Questions that are not questions for this model at all.
GENERAL_UNRECOGNIZED = [
    "Tell me a joke",
    "Which gene causes cystic fibrosis?",
    "How do I extract DNA from strawberries?",
]
