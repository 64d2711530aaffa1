"""Manifest records of the Alignment topic.

The alignment scores are dynamic programmes over prefixes: H[i][j] is the
best score of the first i letters of seq1 against the first j of seq2; E and
F are the best scores that end in a gap (Gotoh's three states). A linear gap
score is the affine case open = extend = gap.
"""

from manifest_math import GAP, R, big, cases, eq, g, paren, sub
from manifest_records import Cap

IJ = ("i", ",", "j")
I1J1 = ("i", "−", "1", ",", "j", "−", "1")
I1J = ("i", "−", "1", ",", "j")
IJ1 = ("i", ",", "j", "−", "1")


def s_ab():
    return g("s", paren(sub("a", "i"), ",", sub("b", "j")))


def diagonal():
    return [sub("H", I1J1), "+", s_ab()]


def match_scores():
    return g("s", paren("a", ",", "b"), "=",
             cases((R("match"), ("a", "=", "b")), (R("mismatch"), ("a", "≠", "b"))))


def blosum_scores():
    return g("s", paren("a", ",", "b"), "=", R("BLOSUM62"), paren("a", ",", "b"))


def linear_recursion(floor_at_zero):
    terms = ["0", ","] if floor_at_zero else []
    terms += diagonal() + [",", sub("H", I1J), "+", R("gap"), ",", sub("H", IJ1), "+", R("gap")]
    return [sub("H", IJ), "=", R("max"), paren(*terms)]


def affine_recursion(floor_at_zero):
    e = [sub("E", IJ), "=", R("max"), paren(sub("E", IJ1), "+", R("extend"), ",", sub("H", IJ1), "+", R("open"))]
    f = [sub("F", IJ), "=", R("max"), paren(sub("F", I1J), "+", R("extend"), ",", sub("H", I1J), "+", R("open"))]
    terms = ["0", ","] if floor_at_zero else []
    terms += diagonal() + [",", sub("E", IJ), ",", sub("F", IJ)]
    h = [sub("H", IJ), "=", R("max"), paren(*terms)]
    return e + [GAP] + f + [GAP] + h


def global_score():
    return [sub("H", ("n", ",", "m"))]


def best_cell():
    return [big("max", IJ), sub("H", IJ)]


def gap_le_zero():
    return g(R("gap"), "≤", "0")


def open_extend_le_zero():
    return g(R("open"), ",", R("extend"), "≤", "0")


def match_positive():
    return g(R("match"), ">", "0")


def affine_gap_cost():
    return g("w", paren("L"), "=", R("open"), "+", paren("L", "−", "1"), R("extend"))


def score_is(*items):
    return [GAP, R("score"), "="] + list(items)


ALIGNMENT = [
    Cap(
        key="bio_global_alignment_score",
        name="Global alignment score (Needleman-Wunsch, linear gaps)",
        purpose="The optimal global (Needleman-Wunsch) alignment score of two sequences with stated match, "
                "mismatch and linear gap scores.",
        eq=eq("H_{i,j} = max(H_{i-1,j-1} + s(a_{i}, b_{j}), H_{i-1,j} + gap, H_{i,j-1} + gap), "
              "H_{i,0} = i gap, H_{0,j} = j gap; score = H_{n,m}"),
        conditions=["gap <= 0", "end gaps scored like internal gaps"],
        outputs=[("score", "optimal global alignment score")],
        question="Global alignment score: seq1 = GATTACA, seq2 = GCATGCU, match = 1, mismatch = -1, gap = -1",
        example=[("seq1", "GATTACA"), ("seq2", "GCATGCU"), ("match", "1"), ("mismatch", "-1"), ("gap", "-1")],
        math=g(*linear_recursion(False), GAP,
               sub("H", ("i", ",", "0")), "=", "i", R("gap"), ",", sub("H", ("0", ",", "j")), "=", "j", R("gap"),
               GAP, match_scores(), *score_is(*global_score())),
        cond_math=[gap_le_zero(), None],
        short="The optimal global alignment score is {out:score}, derived from sequences {in:seq1} and {in:seq2} "
              "using match, mismatch, and gap penalties.",
        standard="A global (Needleman-Wunsch) alignment lines up {in:seq1} and {in:seq2} from their first letters "
                 "to their last. Every aligned pair of equal letters adds the match score {in:match}, every pair "
                 "of different letters adds the mismatch score {in:mismatch}, and every position opposite a gap "
                 "adds {in:gap}, at the ends as well as inside. Filling the table of best prefix scores row by "
                 "row, its last cell gives {out:score}: no alignment of the two whole sequences scores higher, "
                 "although several alignments may reach the same score. Letter case is ignored.",
    ),
    Cap(
        key="bio_global_alignment_affine",
        name="Global alignment score with affine gaps (Gotoh)",
        purpose="The optimal global alignment score with affine gaps: a gap of length L scores open + "
                "(L-1)*extend.",
        eq=eq("E_{i,j} = max(E_{i,j-1} + extend, H_{i,j-1} + open), F_{i,j} = max(F_{i-1,j} + extend, "
              "H_{i-1,j} + open), H_{i,j} = max(H_{i-1,j-1} + s(a_{i}, b_{j}), E_{i,j}, F_{i,j}); "
              "score = H_{n,m}"),
        conditions=["open, extend <= 0", "a gap of length L scores open + (L-1) extend", "end gaps scored"],
        outputs=[("score", "optimal global alignment score")],
        question="Global alignment score with affine gaps: seq1 = ACGTTTACG, seq2 = ACGACG, match = 2, "
                 "mismatch = -1, open = -5, extend = -1",
        example=[("seq1", "ACGTTTACG"), ("seq2", "ACGACG"), ("match", "2"), ("mismatch", "-1"), ("open", "-5"),
                 ("extend", "-1")],
        math=g(*affine_recursion(False), GAP, match_scores(), *score_is(*global_score())),
        cond_math=[open_extend_le_zero(), affine_gap_cost(), None],
        short="The optimal global alignment score is {out:score}, reflecting the best match between {in:seq1} "
              "and {in:seq2} using affine gap penalties.",
        standard="Gotoh's three-state dynamic programming aligns {in:seq1} and {in:seq2} over their whole "
                 "lengths. Equal letters score {in:match} and different letters {in:mismatch}; a run of L gap "
                 "positions scores {in:open} for its first position and {in:extend} for each further one, so "
                 "one long gap costs less than several short ones when extending is cheaper than opening. "
                 "Gaps at the ends are scored like internal gaps. The best score over all alignments of the two "
                 "sequences is {out:score}.",
    ),
    Cap(
        key="bio_protein_global_blosum62",
        name="Global protein alignment score (BLOSUM62, affine gaps)",
        purpose="The optimal global alignment score of two proteins with BLOSUM62 and affine gaps.",
        eq=eq("E_{i,j} = max(E_{i,j-1} + extend, H_{i,j-1} + open), F_{i,j} = max(F_{i-1,j} + extend, "
              "H_{i-1,j} + open), H_{i,j} = max(H_{i-1,j-1} + BLOSUM62(a_{i}, b_{j}), E_{i,j}, F_{i,j}); "
              "score = H_{n,m}"),
        conditions=["standard amino acids", "open, extend <= 0"],
        outputs=[("score", "optimal global alignment score")],
        question="Global protein alignment score: seq1 = HEAGAWGHEE, seq2 = PAWHEAE, open = -10, extend = -1",
        example=[("seq1", "HEAGAWGHEE"), ("seq2", "PAWHEAE"), ("open", "-10"), ("extend", "-1")],
        math=g(*affine_recursion(False), GAP, blosum_scores(), *score_is(*global_score())),
        cond_math=[None, open_extend_le_zero()],
        short="The optimal global alignment score for {in:seq1} and {in:seq2} is {out:score}.",
        standard="The two proteins {in:seq1} and {in:seq2} are aligned end to end with Gotoh's dynamic "
                 "programming. Each aligned pair of residues scores its BLOSUM62 substitution value, which is "
                 "positive for pairs found together in aligned related proteins more often than by chance and "
                 "negative for pairs found together less often. A gap scores {in:open} for its first residue and "
                 "{in:extend} for each further one, also at the ends. The best total over all global "
                 "alignments is {out:score}.",
    ),
    Cap(
        key="bio_local_alignment_score",
        name="Local alignment score (Smith-Waterman, linear gaps)",
        purpose="The optimal local (Smith-Waterman) alignment score of two sequences with stated match, "
                "mismatch and linear gap scores.",
        eq=eq("H_{i,j} = max(0, H_{i-1,j-1} + s(a_{i}, b_{j}), H_{i-1,j} + gap, H_{i,j-1} + gap), "
              "H_{i,0} = H_{0,j} = 0; score = max H_{i,j}"),
        conditions=["match > 0", "gap <= 0"],
        outputs=[("score", "optimal local alignment score (>= 0)")],
        question="Local alignment score: seq1 = TGTTACGG, seq2 = GGTTGACTA, match = 3, mismatch = -3, gap = -2",
        example=[("seq1", "TGTTACGG"), ("seq2", "GGTTGACTA"), ("match", "3"), ("mismatch", "-3"), ("gap", "-2")],
        math=g(*linear_recursion(True), GAP,
               sub("H", ("i", ",", "0")), "=", sub("H", ("0", ",", "j")), "=", "0",
               GAP, match_scores(), *score_is(*best_cell())),
        cond_math=[match_positive(), gap_le_zero()],
        short="The optimal local alignment score is {out:score}, calculated using a match score of {in:match} "
              "and a gap penalty of {in:gap}.",
        standard="A local (Smith-Waterman) alignment looks for the pair of segments of {in:seq1} and {in:seq2} "
                 "that align best, ignoring the rest of both sequences. Equal letters score {in:match}, "
                 "different letters {in:mismatch} and each gap position {in:gap}; any running score that "
                 "falls below zero is reset to zero, so a poor stretch never drags down the segments after it. "
                 "The highest cell of the table, {out:score}, is the score of the best local alignment; it is "
                 "0 when no segment scores above zero.",
    ),
    Cap(
        key="bio_local_alignment_affine",
        name="Local alignment score with affine gaps",
        purpose="The optimal local alignment score with affine gaps (a gap of length L scores open + "
                "(L-1)*extend).",
        eq=eq("E_{i,j} = max(E_{i,j-1} + extend, H_{i,j-1} + open), F_{i,j} = max(F_{i-1,j} + extend, "
              "H_{i-1,j} + open), H_{i,j} = max(0, H_{i-1,j-1} + s(a_{i}, b_{j}), E_{i,j}, F_{i,j}); "
              "score = max H_{i,j}"),
        conditions=["match > 0", "open, extend <= 0"],
        outputs=[("score", "optimal local alignment score (>= 0)")],
        question="Local alignment score with affine gaps: seq1 = TTACGTACGTTT, seq2 = GGACGTTACGTGG, match = 2, "
                 "mismatch = -1, open = -3, extend = -1",
        example=[("seq1", "TTACGTACGTTT"), ("seq2", "GGACGTTACGTGG"), ("match", "2"), ("mismatch", "-1"),
                 ("open", "-3"), ("extend", "-1")],
        math=g(*affine_recursion(True), GAP, match_scores(), *score_is(*best_cell())),
        cond_math=[match_positive(), open_extend_le_zero()],
        short="The optimal local alignment score is {out:score}, derived from sequences with match, mismatch, "
              "open, and extend parameters.",
        standard="The best-scoring pair of segments of {in:seq1} and {in:seq2} is found with Gotoh's recursion "
                 "and a floor at zero, as in Smith-Waterman. Equal letters score {in:match} and different "
                 "letters {in:mismatch}; a gap scores {in:open} for its first position and {in:extend} for each "
                 "further one. Scores that would fall below zero restart at zero, and the largest value "
                 "reached anywhere in the table, {out:score}, is the optimal local alignment score (0 when "
                 "nothing aligns with a positive score).",
    ),
    Cap(
        key="bio_protein_local_blosum62",
        name="Local protein alignment score (BLOSUM62, affine gaps)",
        purpose="The optimal local (Smith-Waterman) alignment score of two proteins with BLOSUM62 and affine "
                "gaps.",
        eq=eq("E_{i,j} = max(E_{i,j-1} + extend, H_{i,j-1} + open), F_{i,j} = max(F_{i-1,j} + extend, "
              "H_{i-1,j} + open), H_{i,j} = max(0, H_{i-1,j-1} + BLOSUM62(a_{i}, b_{j}), E_{i,j}, F_{i,j}); "
              "score = max H_{i,j}"),
        conditions=["standard amino acids", "open, extend <= 0"],
        outputs=[("score", "optimal local alignment score (>= 0)")],
        question="Local protein alignment score: seq1 = HEAGAWGHEE, seq2 = PAWHEAE, open = -8, extend = -8",
        example=[("seq1", "HEAGAWGHEE"), ("seq2", "PAWHEAE"), ("open", "-8"), ("extend", "-8")],
        math=g(*affine_recursion(True), GAP, blosum_scores(), *score_is(*best_cell())),
        cond_math=[None, open_extend_le_zero()],
        short="The optimal local alignment score is {out:score}.",
        standard="Local alignment finds the pair of segments of the proteins {in:seq1} and {in:seq2} with the "
                 "highest BLOSUM62 score, the way database searches find a shared domain inside otherwise "
                 "unrelated proteins. Each aligned residue pair scores its BLOSUM62 value, a gap scores {in:open} "
                 "for its first residue and {in:extend} for each further one, and running scores never drop "
                 "below zero. The best "
                 "segment pair scores {out:score}.",
    ),
    Cap(
        key="bio_semiglobal_alignment_score",
        name="Semi-global (end-gap-free) alignment score",
        purpose="The optimal alignment score when gaps at either end of either sequence are free (fitting a "
                "read inside a longer sequence, overlaps), with linear internal gaps.",
        eq=eq("H_{i,j} = max(H_{i-1,j-1} + s(a_{i}, b_{j}), H_{i-1,j} + gap, H_{i,j-1} + gap), "
              "H_{i,0} = H_{0,j} = 0; score = max(max_{j} H_{n,j}, max_{i} H_{i,m})"),
        conditions=["gap <= 0", "end gaps unscored"],
        outputs=[("score", "optimal semi-global alignment score")],
        question="Semi-global alignment score: seq1 = TTTTACGTACGGGG, seq2 = ACGTAC, match = 1, mismatch = -1, "
                 "gap = -1",
        example=[("seq1", "TTTTACGTACGGGG"), ("seq2", "ACGTAC"), ("match", "1"), ("mismatch", "-1"), ("gap", "-1")],
        math=g(*linear_recursion(False), GAP,
               sub("H", ("i", ",", "0")), "=", sub("H", ("0", ",", "j")), "=", "0",
               GAP, match_scores(),
               *score_is(R("max"), paren(big("max", "j"), sub("H", ("n", ",", "j")), ",",
                                         big("max", "i"), sub("H", ("i", ",", "m"))))),
        cond_math=[gap_le_zero(), None],
        short="The optimal semi-global alignment score is {out:score}, reflecting the best fit of {in:seq1} "
              "within or overlapping with {in:seq2}.",
        standard="A semi-global alignment scores {in:seq1} against {in:seq2} like a global alignment but lets "
                 "gaps at the start and end of either sequence go unscored. One sequence may therefore sit "
                 "inside the other, or the end of one may overlap the start of the other, without paying for "
                 "the overhanging letters. Equal letters score {in:match}, different letters {in:mismatch} and "
                 "each internal gap position {in:gap}. The best score on the last row or column of the table "
                 "is {out:score}; it is never below zero because aligning nothing at all is free.",
    ),
]
