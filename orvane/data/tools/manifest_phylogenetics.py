"""Manifest records of the Phylogenetics topic."""

from manifest_math import (GAP, THIN, R, T, abs_, big, brackets, eq, frac, g, paren, sub, sup)
from manifest_records import Cap

AA = "AAAAAAAAAA"


def d(*indices):
    return sub("d", tuple(indices))


PHYLOGENETICS = [
    Cap(
        key="bio_jukes_cantor_distance",
        name="Jukes-Cantor distance",
        purpose="The Jukes-Cantor (JC69) evolutionary distance between two aligned DNA sequences: the expected "
                "number of substitutions per site, corrected for multiple hits.",
        eq=eq("d = -(3/4) ln(1 - (4/3) p), p = differing sites / L"),
        conditions=["equal lengths, no gaps", "p < 0.75"],
        outputs=[("p", "proportion of differing sites"), ("d", "Jukes-Cantor distance (substitutions per site)")],
        question="Jukes-Cantor distance: seq1 = AAAAAAAAAA, seq2 = AAAAAAAACC",
        example=[("seq1", AA), ("seq2", "AAAAAAAACC")],
        math=g("d", "=", "−", frac("3", "4"), R("ln"), paren("1", "−", frac("4", "3"), "p"),
               GAP, "p", "=", frac("m", "L")),
        cond_math=[None, g("p", "<", "0.75")],
        short="The Jukes-Cantor distance is {out:d} substitutions per site, based on a raw difference "
              "proportion of {out:p}.",
        standard="Of the aligned sites of {in:seq1} and {in:seq2}, a proportion p = {out:p} differ. Under the "
                 "Jukes-Cantor model every base changes into each of the other three at the same rate, so some "
                 "sites have changed more than once and the observed proportion underestimates the number of "
                 "substitutions. Correcting for these multiple hits gives d = -(3/4) ln(1 - 4p/3) = {out:d} "
                 "substitutions per site. The distance grows without bound as p approaches 0.75, the "
                 "proportion expected between unrelated random sequences.",
    ),
    Cap(
        key="bio_kimura_distance",
        name="Kimura two-parameter distance",
        purpose="The Kimura two-parameter (K80) distance between two aligned DNA sequences, separating "
                "transitions (A<->G, C<->T) from transversions.",
        eq=eq("d = -(1/2) ln(1 - 2P - Q) - (1/4) ln(1 - 2Q), P transitions and Q transversions per site"),
        conditions=["equal lengths, no gaps", "1 - 2P - Q > 0 and 1 - 2Q > 0"],
        outputs=[("d", "K80 distance (substitutions per site)")],
        question="Kimura distance: seq1 = AAAAAAAAAA, seq2 = AAAAAAAGGC",
        example=[("seq1", AA), ("seq2", "AAAAAAAGGC")],
        math=g("d", "=", "−", frac("1", "2"), R("ln"), paren("1", "−", "2", "P", "−", "Q"),
               "−", frac("1", "4"), R("ln"), paren("1", "−", "2", "Q")),
        cond_math=[None, g("1", "−", "2", "P", "−", "Q", ">", "0", ",", THIN, "1", "−", "2", "Q", ">", "0")],
        short="The Kimura two-parameter distance is {out:d} substitutions per site.",
        standard="The Kimura two-parameter model lets transitions (A<->G, C<->T) occur at another rate than "
                 "transversions, which exchange a purine for a pyrimidine. With P the proportion of sites of "
                 "{in:seq1} and {in:seq2} that differ by a transition and Q the proportion that differ by a "
                 "transversion, the estimated number of substitutions per site is "
                 "d = -(1/2) ln(1 - 2P - Q) - (1/4) ln(1 - 2Q) = {out:d}. Like the Jukes-Cantor distance it "
                 "corrects the raw proportion of differences for several substitutions at one site.",
    ),
    Cap(
        key="bio_neighbor_joining",
        name="Neighbour-joining branch lengths",
        purpose="The total tree length and the terminal branch lengths of the neighbour-joining tree of a "
                "distance matrix.",
        eq=eq("Q(i,j) = (r - 2) d_{ij} - R_{i} - R_{j}; join the pair with the smallest Q; "
              "l_{i} = d_{ij}/2 + (R_{i} - R_{j}) / (2(r - 2)), l_{j} = d_{ij} - l_{i}; "
              "d_{uk} = (d_{ik} + d_{jk} - d_{ij}) / 2"),
        conditions=["at least 3 taxa", "no ties in the joining criterion", "negative branch lengths kept as computed"],
        outputs=[("total_length", "sum of all branch lengths"),
                 ("branch", "terminal branch length of each taxon, in input order")],
        question="Neighbour joining: D = [[0, 5, 9, 9, 8], [5, 0, 10, 10, 9], [9, 10, 0, 8, 7], [9, 10, 8, 0, 3], "
                 "[8, 9, 7, 3, 0]]",
        example=[("D", "0 5 9 9 8; 5 0 10 10 9; 9 10 0 8 7; 9 10 8 0 3; 8 9 7 3 0")],
        math=g("Q", paren("i", ",", "j"), "=", paren("r", "−", "2"), d("i", "j"), "−", sub("R", "i"), "−",
               sub("R", "j"),
               GAP, sub("l", "i"), "=", frac(d("i", "j"), "2"), "+",
               frac((sub("R", "i"), "−", sub("R", "j")), ("2", paren("r", "−", "2"))), ",", THIN,
               sub("l", "j"), "=", d("i", "j"), "−", sub("l", "i"),
               GAP, d("u", "k"), "=", frac((d("i", "k"), "+", d("j", "k"), "−", d("i", "j")), "2")),
        cond_math=[g("n", "≥", "3"), None, None],
        short="The neighbour-joining tree has a total length of {out:total_length} and terminal branch lengths "
              "listed in {out:branch}.",
        standard="Neighbour joining (Saitou and Nei) builds an unrooted tree from the distance matrix {in:D}. "
                 "At each step, with r nodes left and R_i the sum of the distances from node i, it joins the "
                 "pair that minimises Q(i, j) = (r - 2) d_ij - R_i - R_j, gives the two new branches the "
                 "lengths that fit their distances to the other nodes, and replaces the pair by a new node. "
                 "The branches of the tree add up to {out:total_length}; the terminal branch of each taxon, in "
                 "the order of the matrix rows, is {out:branch}. Unlike UPGMA, neighbour joining does not "
                 "assume a molecular clock; distances that do not fit any tree exactly can give negative branch "
                 "lengths, which are reported as computed.",
    ),
    Cap(
        key="bio_tree_count",
        name="Number of possible phylogenetic trees",
        purpose="The number of distinct labelled bifurcating trees for n taxa, rooted or unrooted.",
        eq=eq("rooted: (2n - 3)!! = 1 × 3 × 5 × ... × (2n - 3); unrooted: (2n - 5)!!"),
        conditions=["n >= 2 (rooted) or n >= 3 (unrooted)", "n <= 100"],
        outputs=[("count", "number of distinct bifurcating trees")],
        question="Number of trees: n = 5, rooted = unrooted",
        example=[("n", "5"), ("rooted", "unrooted")],
        math=g(sub("N", R("rooted")), "=", paren("2", "n", "−", "3"), R("!!"), "=",
               frac((paren("2", "n", "−", "2"), R("!")),
                    (sup("2", ("n", "−", "1")), paren("n", "−", "1"), R("!"))),
               GAP, sub("N", R("unrooted")), "=", paren("2", "n", "−", "5"), R("!!")),
        cond_math=[g("n", "≥", "2", T(" (rooted) or "), "n", "≥", "3", T(" (unrooted)")), g("n", "≤", "100")],
        short="For {in:n} taxa, the number of distinct bifurcating trees is {out:count}.",
        standard="A new taxon can join a tree at any of its branches. A rooted bifurcating tree on k taxa "
                 "offers 2k - 1 places, counting the one above its root, and an unrooted one 2k - 3, so "
                 "multiplying the choices gives (2n - 3)!! = 1 × 3 × 5 × ... × (2n - 3) rooted and (2n - 5)!! "
                 "unrooted labelled trees on n taxa. For {in:n} taxa, {in:rooted}, there are {out:count} "
                 "distinct bifurcating trees; the count grows faster than exponentially, which is why "
                 "exhaustive tree searches are possible only for a few taxa.",
    ),
    Cap(
        key="bio_fitch_parsimony",
        name="Parsimony score of a tree (Fitch)",
        purpose="The minimum number of character changes (small parsimony score) needed on a given rooted "
                "bifurcating tree to explain aligned sequences at its leaves.",
        eq=eq("score = Σ_{sites} min_{a} c_{root}(a), c_{v}(a) = Σ_{children w} min_{b} (c_{w}(b) + [a ≠ b]), "
              "c_{leaf}(a) = 0 for its letter, ∞ otherwise"),
        conditions=["strictly bifurcating rooted tree", "one aligned sequence per leaf", "unit cost per change"],
        outputs=[("score", "parsimony score (number of changes)")],
        question="Parsimony score: tree = ((A,B),(C,D));, states = A:AACG B:AATG C:GACT D:GGCT",
        example=[("tree", "((A,B),(C,D));"), ("states", "A:AACG B:AATG C:GACT D:GGCT")],
        math=g(R("score"), "=", big("∑", R("sites")), big("min", "a"), sub("c", R("root")), paren("a"),
               GAP, sub("c", "v"), paren("a"), "=", big("∑", ("w", "∈", R("ch"), paren("v"))), big("min", "b"),
               paren(sub("c", "w"), paren("b"), "+", brackets("a", "≠", "b"))),
        short="The minimum number of evolutionary changes required to explain the observed sequences on this "
              "tree is {out:score}.",
        standard="At each aligned site the leaves of the tree {in:tree} carry the letters of their sequences, "
                 "and every change of letter along a branch costs 1. Working from the leaves to the root, each "
                 "node records the least cost of its subtree for every letter it could carry, which counts the "
                 "same changes as Fitch's algorithm; the cheapest letter at the root gives the least number of "
                 "changes at the site. Summed over all sites, the sequences need at least {out:score} changes "
                 "on this tree. Comparing such scores between trees is the basis of maximum-parsimony tree "
                 "searches.",
    ),
    Cap(
        key="bio_robinson_foulds",
        name="Robinson-Foulds distance between trees",
        purpose="The Robinson-Foulds (symmetric-difference) distance between two trees on the same taxa, "
                "comparing their bipartitions (trees treated as unrooted), and the distance as a proportion.",
        eq=eq("RF = |B_{1} \\ B_{2}| + |B_{2} \\ B_{1}|, RF_{norm} = RF / (|B_{1}| + |B_{2}|), "
              "B = non-trivial bipartitions"),
        conditions=["the same taxa", "at least 4 taxa", "trees compared unrooted; branch lengths ignored"],
        outputs=[("rf", "number of bipartitions found in only one tree"),
                 ("rf_normalized", "RF divided by the total number of non-trivial bipartitions of both trees")],
        question="Robinson-Foulds distance: tree1 = ((A,B),(C,D),(E,F));, tree2 = ((A,C),(B,D),(E,F));",
        example=[("tree1", "((A,B),(C,D),(E,F));"), ("tree2", "((A,C),(B,D),(E,F));")],
        math=g(R("RF"), "=", abs_(sub("B", "1"), "∖", sub("B", "2")), "+", abs_(sub("B", "2"), "∖", sub("B", "1")),
               GAP, sub(R("RF"), R("norm")), "=",
               frac(R("RF"), (abs_(sub("B", "1")), "+", abs_(sub("B", "2"))))),
        cond_math=[None, g("n", "≥", "4"), None],
        short="The Robinson-Foulds distance between the two trees is {out:rf}, with a normalized value of "
              "{out:rf_normalized}.",
        standard="Every internal branch of an unrooted tree splits its taxa into two groups, a bipartition. "
                 "The Robinson-Foulds distance counts the non-trivial bipartitions found in only one of the "
                 "trees {in:tree1} and {in:tree2}: {out:rf}. Divided by the number of non-trivial "
                 "bipartitions of both trees together it gives {out:rf_normalized}, 0 for trees of the same "
                 "shape and 1 for trees that share no bipartition. Branch lengths, inner labels and the "
                 "position of the root are ignored.",
    ),
    Cap(
        key="bio_upgma",
        name="UPGMA tree heights",
        purpose="The node heights of the UPGMA (average-linkage) tree of a distance matrix: the root height and "
                "every merge height (half the distance between the merged clusters).",
        eq=eq("merge the closest clusters A and B at height d_{AB} / 2; "
              "d_{(AB)C} = (|A| d_{AC} + |B| d_{BC}) / (|A| + |B|)"),
        conditions=["symmetric, zero diagonal, positive distances", "no ties in a merge step"],
        outputs=[("root_height", "height of the root"), ("heights", "all node heights, ascending")],
        question="UPGMA: D = [[0, 2, 4, 6], [2, 0, 4, 6], [4, 4, 0, 6], [6, 6, 6, 0]]",
        example=[("D", "0 2 4 6; 2 0 4 6; 4 4 0 6; 6 6 6 0")],
        math=g("h", "=", frac(d("A", "B"), "2"),
               GAP, sub("d", (paren("A", "B"), "C")), "=",
               frac((abs_("A"), d("A", "C"), "+", abs_("B"), d("B", "C")), (abs_("A"), "+", abs_("B")))),
        cond_math=[g(d("i", "j"), "=", d("j", "i"), ",", THIN, d("i", "i"), "=", "0", ",", THIN,
                     d("i", "j"), ">", "0", T(" for i ≠ j")), None],
        short="The root height of the UPGMA tree is {out:root_height}, with intermediate merge heights listed "
              "in ascending order as {out:heights}.",
        standard="UPGMA (average linkage) builds a rooted tree from the distance matrix {in:D} by merging the "
                 "two closest clusters again and again. Each merge is placed at half the distance between the "
                 "merged clusters, and the distance from the new cluster to every other one is the average of "
                 "the distances between their members. The merge heights, in ascending order, are "
                 "{out:heights}; the root, where the last two clusters join, is at {out:root_height}. The "
                 "heights can be read as divergence times only if the sequences evolved at a constant rate "
                 "(a molecular clock).",
    ),
]
