"""Question data of the Phylogenetics topic."""

from questions_records import Ask, Capability, Refused, Said

NJ5 = [[0, 5, 9, 9, 8], [5, 0, 10, 10, 9], [9, 10, 0, 8, 7], [9, 10, 8, 0, 3], [8, 9, 7, 3, 0]]
UPGMA4 = [[0, 2, 4, 6], [2, 0, 4, 6], [4, 4, 0, 6], [6, 6, 6, 0]]
UPGMA5 = [[0, 17, 21, 31, 23], [17, 0, 30, 34, 21], [21, 30, 0, 28, 39], [31, 34, 28, 0, 43],
          [23, 21, 39, 43, 0]]

PHYLOGENETICS = [
    Capability(
        "bio_jukes_cantor_distance",
        ["jukes", "cantor", "jc69", "evolutionary", "distance", "substitutions", "corrected", "hits", "multiple", "one-parameter", "fragments", "fragment", "correction", "correct", "pair", "coi", "alignment", "haplotype", "haplotypes", "divergence", "bit", "bits", "deletion", "insertion", "indel"],
        [
            Ask("Jukes-Cantor distance", [("seq1", "AAAAAAAAAA"), ("seq2", "AAAAAAAACC")]),
            Ask("Jukes-Cantor distance", [("seq1", "ACGT"), ("seq2", "ACGT")]),
        ],
        needs=["Jukes-Cantor distance between my two genes"],
        unrecognized=["When did humans and chimpanzees split?",
                      "Which substitution model fits my alignment best?"],
    ),
    Capability(
        "bio_kimura_distance",
        ["kimura", "k2p", "two", "parameter", "evolutionary", "transitions", "transversions", "distance", "k80", "counting", "separately", "fragments", "fragment", "correction", "corrected", "correct", "weighted", "pair", "coi", "alignment", "haplotype", "haplotypes", "divergence", "bit", "bits", "deletion", "insertion", "indel", "barcoding", "barcode", "gap"],
        [
            Ask("Kimura distance", [("seq1", "AAAAAAAAAA"), ("seq2", "AAAAAAAGGC")]),
            Ask("Kimura distance", [("seq1", "ACGT"), ("seq2", "ACGT")]),
        ],
        needs=["Kimura two-parameter distance of my sequences"],
        unrecognized=["Who was Motoo Kimura?",
                      "Why are transitions more common than transversions?"],
    ),
    Capability(
        "bio_neighbor_joining",
        ["neighbour", "neighbor", "joining", "nj", "saitou", "nei", "branch", "lengths", "tree", "build", "tip", "tips", "isolates", "pairwise", "species", "branches", "populations", "taxa", "taxon", "strains", "snp", "snps", "outbreak"],
        [
            Ask("Neighbour joining", [("D", NJ5)],
                [{"D": [[0, 5, 9, 9, 8], [5, 0, 10, 10, 9], [9, 10, 0, 8, 7], [9, 10, 8, 0, 4],
                        [8, 9, 7, 4, 0]]}]),
            Ask("Neighbour joining", [("D", [[0, 3, 4], [3, 0, 5], [4, 5, 0]])],
                [{"D": [[0, 3, 4], [3, 0, 6], [4, 6, 0]]}]),
        ],
        needs=["Build a neighbour-joining tree of my species"],
        unrecognized=["Is neighbour joining better than maximum likelihood?",
                      "Draw the tree of life of all vertebrates"],
    ),
    Capability(
        "bio_tree_count",
        ["number", "trees", "topologies", "bifurcating", "rooted", "unrooted", "taxa", "different", "possible", "search", "exhaustive", "binary", "relationship", "phylogenies", "relate"],
        [
            Ask("Number of trees", [("n", 5), ("rooted", "unrooted")], [{"n": 6}, {"n": 10}]),
            Ask("Number of trees", [("n", 7), ("rooted", "rooted")], [{"n": 8}, {"n": 4}]),
            Said("How many unrooted trees are there for 6 taxa?", [("n", 6), ("rooted", "unrooted")],
                 [("How many unrooted trees are there for 7 taxa?", {"n": 7}),
                  ("How many unrooted trees are there for 9 taxa?", {"n": 9})]),
        ],
        needs=["How many trees are there?"],
        invalid=[Refused("Number of trees: n = 1, rooted = rooted", [("n", 1), ("rooted", "rooted")])],
        unrecognized=["How many trees grow in the Amazon?",
                      "How many species of trees are there in Britain?"],
    ),
    Capability(
        "bio_fitch_parsimony",
        ["fitch", "parsimony", "score", "changes", "character", "states", "small", "minimum", "least", "mutations", "mutation", "isolates", "substitutions", "substitution", "topology", "taxon", "taxa", "fixed", "dated", "phylogeny", "min"],
        [
            Ask("Parsimony score", [("tree", "((A,B),(C,D));"), ("states", "A:AACG B:AATG C:GACT D:GGCT")]),
            Ask("Parsimony score", [("tree", "((A,C),(B,D));"), ("states", "A:A B:A C:G D:G")]),
        ],
        needs=["What is the parsimony score of my tree?"],
        unrecognized=["Find the most parsimonious tree for 500 taxa",
                      "Is parsimony statistically consistent?"],
    ),
    Capability(
        "bio_robinson_foulds",
        ["robinson", "foulds", "rf", "tree", "distance", "splits", "bipartitions", "topology", "topologies", "different", "ml", "bayesian", "parsimony", "differ", "topological", "counting", "apart", "far", "present", "gene", "dated", "phylogeny", "mp"],
        [
            Ask("Robinson-Foulds distance", [("tree1", "((A,B),(C,D),(E,F));"), ("tree2", "((A,C),(B,D),(E,F));")]),
            Ask("Robinson-Foulds distance", [("tree1", "(((A,B),C),(D,E));"), ("tree2", "((A,B),(C,(D,E)));")]),
        ],
        needs=["Robinson-Foulds distance between my two trees"],
        unrecognized=["Which of my two trees is correct?",
                      "Compare the gene tree with the species tree of birds"],
    ),
    Capability(
        "bio_upgma",
        ["upgma", "unweighted", "average", "linkage", "clustering", "cluster", "ultrametric", "heights", "build", "isolates", "pairwise", "species", "molecular", "clock", "populations", "taxa", "taxon", "strains", "high", "height", "tall", "snp", "snps", "outbreak"],
        [
            Ask("UPGMA", [("D", UPGMA4)],
                [{"D": [[0, 2, 4, 8], [2, 0, 4, 8], [4, 4, 0, 8], [8, 8, 8, 0]]}]),
            Ask("UPGMA", [("D", UPGMA5)],
                [{"D": [[0, 17, 21, 31, 23], [17, 0, 30, 34, 21], [21, 30, 0, 28, 39], [31, 34, 28, 0, 45],
                        [23, 21, 39, 45, 0]]}]),
        ],
        needs=["Cluster my samples with UPGMA"],
        invalid=[Refused("UPGMA: D = [[0, 2, 4], [3, 0, 4], [4, 4, 0]]",
                         [("D", "[[0, 2, 4], [3, 0, 4], [4, 4, 0]]")])],
        unrecognized=["Is UPGMA a good method for real sequence data?",
                      "Cluster my single-cell RNA data"],
    ),
]
