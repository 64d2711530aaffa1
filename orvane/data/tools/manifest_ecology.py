"""Manifest records of the Ecology topic."""

from manifest_math import (GAP, THIN, R, T, abs_, big, binom, cases, delim, eq, floor, frac, g, paren, root, sub,
                           subsup, sup)
from manifest_records import Cap

WHOLE_COUNTS = "whole counts"
NON_NEGATIVE_COUNTS = "whole non-negative counts"


def n_i():
    return sub("n", "i")


def p_i():
    return sub("p", "i")


def s_obs():
    return sub("S", R("obs"))


def f(k):
    return sub("F", k)


def n_at_least_two():
    return g("N", "≥", "2")


C_ACE = sub("C", R("ace"))
N_RARE = sub("N", R("rare"))
S_RARE = sub("S", R("rare"))

ECOLOGY = [
    Cap(
        key="bio_ace",
        name="ACE species richness estimator",
        purpose="The abundance-based coverage estimator (ACE) of species richness, from the abundant species "
                "and the sample coverage of the rare ones.",
        eq=eq("S_{ACE} = S_{abund} + S_{rare}/C_{ace} + (F_{1}/C_{ace}) γ^{2}, C_{ace} = 1 - F_{1}/N_{rare}, "
              "γ^{2} = max(S_{rare} Σ c(c - 1) / (C_{ace} N_{rare}(N_{rare} - 1)) - 1, 0)"),
        conditions=[NON_NEGATIVE_COUNTS, "the rare species are not all singletons"],
        outputs=[("ace", "estimated species richness")],
        question="ACE richness estimator: counts = [1, 1, 2, 3, 5, 8, 20, 50], rare_threshold = 10",
        example=[("counts", "1, 1, 2, 3, 5, 8, 20, 50"), ("rare_threshold", "10")],
        math=g(sub("S", R("ACE")), "=", sub("S", R("abund")), "+", frac(S_RARE, C_ACE), "+",
               frac(f("1"), C_ACE), sup("γ", "2"),
               GAP, C_ACE, "=", "1", "−", frac(f("1"), N_RARE),
               GAP, sup("γ", "2"), "=", R("max"),
               paren(frac((S_RARE, big("∑", R("rare")), "c", paren("c", "−", "1")),
                          (C_ACE, N_RARE, paren(N_RARE, "−", "1"))), "−", "1", ",", "0")),
        short="The abundance-based coverage estimator gives an estimated richness of {out:ace} species.",
        standard="ACE divides the species of {in:counts} into rare ones, with at most {in:rare_threshold} "
                 "individuals, and abundant ones. The abundant species are counted as they are. For the rare "
                 "ones, the coverage C = 1 - F1/N_rare (F1 singletons among N_rare rare individuals) estimates "
                 "how much of the rare part of the community the sample has caught; their number is divided "
                 "by it and increased by a term for the unevenness of their abundances (the squared "
                 "coefficient of variation γ²). The estimated richness is {out:ace} species, never fewer than "
                 "the species observed.",
    ),
    Cap(
        key="bio_dominance_indices",
        name="Berger-Parker and McIntosh indices",
        purpose="Two dominance indices of a community sample: Berger-Parker, the share of the most abundant "
                "species, and McIntosh's index, built on the Euclidean length of the abundances.",
        eq=eq("d = n_{max} / N; McIntosh = (N - U) / (N - √N), U = √(Σ n_{i}^{2})"),
        conditions=[WHOLE_COUNTS, "N >= 2"],
        outputs=[("berger_parker", "Berger-Parker dominance n_max/N"),
                 ("mcintosh", "McIntosh index (N - U)/(N - sqrt N), U = sqrt(sum n_i^2)")],
        question="Berger-Parker and McIntosh indices: counts = [50, 30, 20]",
        example=[("counts", "50, 30, 20")],
        math=g("d", "=", frac(sub("n", R("max")), "N"),
               GAP, R("McIntosh"), "=", frac(("N", "−", "U"), ("N", "−", root("N"))), ",", THIN,
               "U", "=", root((big("∑", "i"), sup(n_i(), "2")))),
        cond_math=[None, n_at_least_two()],
        short="The Berger-Parker dominance is {out:berger_parker} and McIntosh's index is {out:mcintosh}.",
        standard="With N the number of individuals in the counts {in:counts}, the Berger-Parker index "
                 "n_max/N = {out:berger_parker} is the share of the most abundant species: the closer to 1, "
                 "the more a single species dominates. McIntosh's index (N - U)/(N - √N), with "
                 "U = √(Σ n_i²), is {out:mcintosh}; it is 0 when all individuals belong to one species and "
                 "grows as the individuals spread more evenly over more species.",
    ),
    Cap(
        key="bio_beta_diversity",
        name="Beta diversity between two samples",
        purpose="Three dissimilarities between two community samples of the same species: Bray-Curtis from "
                "the abundances, Jaccard and Sorensen from presence and absence.",
        eq=eq("BC = Σ|x_{i} - y_{i}| / Σ(x_{i} + y_{i}); Jaccard = |A △ B| / |A ∪ B|; "
              "Sorensen = |A △ B| / (|A| + |B|)"),
        conditions=["the same species order in both samples", "each sample non-empty"],
        outputs=[("bray_curtis", "Bray-Curtis dissimilarity"),
                 ("jaccard", "Jaccard dissimilarity (1 - shared/union)"),
                 ("sorensen", "Sorensen dissimilarity (1 - 2 shared/(S_x + S_y))")],
        question="Beta diversity: x = [6, 7, 4, 0], y = [10, 0, 6, 3]",
        example=[("x", "6, 7, 4, 0"), ("y", "10, 0, 6, 3")],
        math=g(R("BC"), "=", frac((big("∑", "i"), abs_(sub("x", "i"), "−", sub("y", "i"))),
                                  (big("∑", "i"), paren(sub("x", "i"), "+", sub("y", "i")))),
               GAP, sub("d", R("J")), "=", frac(abs_("A", "△", "B"), abs_("A", "∪", "B")),
               GAP, sub("d", R("S")), "=", frac(abs_("A", "△", "B"), (abs_("A"), "+", abs_("B")))),
        short="The samples differ by a Bray-Curtis dissimilarity of {out:bray_curtis}, a Jaccard "
              "dissimilarity of {out:jaccard} and a Sorensen dissimilarity of {out:sorensen}.",
        standard="The samples {in:x} and {in:y} list the abundances of the same species in the same order. "
                 "Bray-Curtis compares the abundances, Σ|x_i - y_i| / Σ(x_i + y_i) = {out:bray_curtis}. "
                 "Jaccard and Sorensen look only at which species are present (A and B, the species of each "
                 "sample): Jaccard's dissimilarity 1 - shared/union is {out:jaccard} and Sorensen's "
                 "1 - 2 shared/(S_x + S_y) is {out:sorensen}. All three run from 0 for identical samples to 1 "
                 "for samples without a species in common.",
    ),
    Cap(
        key="bio_brillouin_diversity",
        name="Brillouin diversity index",
        purpose="Brillouin's diversity index of a fully censused collection, from the number of "
                "distinguishable orders of its individuals.",
        eq=eq("H_{B} = ln(N! / (n_{1}! n_{2}! ... n_{S}!)) / N"),
        conditions=[WHOLE_COUNTS, "N <= 20000"],
        outputs=[("H_B", "Brillouin index (nats per individual)")],
        question="Brillouin diversity: counts = [5, 3, 2]",
        example=[("counts", "5, 3, 2")],
        math=g(sub("H", R("B")), "=", frac("1", "N"), R("ln"),
               frac(("N", R("!")), (big("∏", "i"), n_i(), R("!")))),
        cond_math=[None, g("N", "≤", "20000")],
        short="The Brillouin index of the collection is {out:H_B} nats per individual.",
        standard="Brillouin's index treats the counts {in:counts} as a complete census rather than a random "
                 "sample. The number of distinguishable orders of its N individuals by species is the "
                 "multinomial coefficient N!/(n_1! n_2! ...), and its natural logarithm divided by N gives "
                 "H_B = {out:H_B} nats per individual. It never exceeds the Shannon index of the same counts "
                 "and is 0 for a single species.",
    ),
    Cap(
        key="bio_chao1",
        name="Chao1 species richness estimator",
        purpose="The Chao1 estimate of species richness from the numbers of species seen once and twice, in "
                "its bias-corrected or classic form.",
        eq=eq("classic: S_{obs} + F_{1}^{2} / (2 F_{2}); bias-corrected: S_{obs} + F_{1}(F_{1} - 1) / "
              "(2 (F_{2} + 1))"),
        conditions=[NON_NEGATIVE_COUNTS, "form stated"],
        outputs=[("chao1", "estimated species richness"), ("s_obs", "observed number of species"),
                 ("singletons", "species seen once (F1)"), ("doubletons", "species seen twice (F2)")],
        question="Chao1: counts = [1, 1, 1, 2, 2, 5, 10], form = classic",
        example=[("counts", "1, 1, 1, 2, 2, 5, 10"), ("form", "classic")],
        math=g(sub("S", R("Chao1")), "=",
               cases(((s_obs(), "+", frac(sup(f("1"), "2"), ("2", f("2")))), R("classic")),
                     ((s_obs(), "+", frac((f("1"), paren(f("1"), "−", "1")), ("2", paren(f("2"), "+", "1")))),
                      R("bias-corrected")))),
        short="The Chao1 estimator suggests {out:chao1} species, from {out:s_obs} observed species with "
              "{out:singletons} singletons and {out:doubletons} doubletons.",
        standard="Rare species carry the information about the species a sample missed: many species seen only "
                 "once (singletons) compared with those seen twice (doubletons) suggest that more remain "
                 "unseen. Of the counts {in:counts}, {out:s_obs} species were observed, {out:singletons} of "
                 "them once and {out:doubletons} twice. The Chao1 estimator in the form {in:form} adds "
                 "F1²/(2F2) (classic) or F1(F1 - 1)/(2(F2 + 1)) (bias_corrected) to the observed number, giving "
                 "{out:chao1} species; the classic form falls back to the bias-corrected one when there are "
                 "no singletons or no doubletons. The estimate is best read as a lower bound of the true "
                 "richness.",
    ),
    Cap(
        key="bio_faith_pd",
        name="Faith's phylogenetic diversity",
        purpose="Faith's phylogenetic diversity of a set of observed taxa: the total length of the branches of "
                "a rooted tree that connect them to its root.",
        eq=eq("PD = Σ l_{b} over the branches b on the paths from the observed taxa to the root, each counted "
              "once"),
        conditions=["rooted tree with a length on every counted branch",
                    "observed taxa are distinct leaves of the tree"],
        outputs=[("pd", "Faith's PD (sum of branch lengths)")],
        question="Faith's phylogenetic diversity: tree = ((A:1,B:2):3,(C:4,D:5):6);, taxa = A B",
        example=[("tree", "((A:1,B:2):3,(C:4,D:5):6);"), ("taxa", "A B")],
        math=g(R("PD"), "=", big("∑", ("b", "∈", R("paths to the root"))), sub("l", "b")),
        short="The phylogenetic diversity of the observed taxa is {out:pd}.",
        standard="Faith's phylogenetic diversity measures how much of the evolutionary history in the tree "
                 "{in:tree} the observed taxa {in:taxa} cover. Every branch on the path from an observed taxon "
                 "to the root is counted once, and their lengths add up to PD = {out:pd}, in the unit of the "
                 "branch lengths. Taxa from distant parts of the tree add more than close relatives, which "
                 "share most of their path.",
    ),
    Cap(
        key="bio_goods_coverage",
        name="Good's coverage of a sample",
        purpose="Good's estimate of sample coverage: the fraction of the community's individuals that belong "
                "to species already seen, 1 - F1/N.",
        eq=eq("C = 1 - F_{1} / N"),
        conditions=[WHOLE_COUNTS],
        outputs=[("coverage", "Good's coverage 1 - F1/N")],
        question="Good's coverage: counts = [1, 1, 2, 6]",
        example=[("counts", "1, 1, 2, 6")],
        math=g("C", "=", "1", "−", frac(f("1"), "N")),
        short="Good's coverage of the sample is {out:coverage}.",
        standard="Species seen only once are the best guide to what a sample has missed. With F1 singletons "
                 "among the N individuals of {in:counts}, Good's coverage 1 - F1/N = {out:coverage} estimates "
                 "the probability that the next individual sampled belongs to a species already seen. Values "
                 "close to 1 mean that further sampling would add few new species.",
    ),
    Cap(
        key="bio_richness_indices",
        name="Margalef and Menhinick richness indices",
        purpose="Margalef's and Menhinick's indices of species richness, which relate the number of species to "
                "the number of individuals counted.",
        eq=eq("Margalef = (S - 1) / ln N; Menhinick = S / √N"),
        conditions=[WHOLE_COUNTS, "N >= 2"],
        outputs=[("margalef", "Margalef's index (S - 1)/ln N"), ("menhinick", "Menhinick's index S/sqrt(N)")],
        question="Richness indices: counts = [10, 20, 30, 40]",
        example=[("counts", "10, 20, 30, 40")],
        math=g(sub("D", R("Mg")), "=", frac(("S", "−", "1"), (R("ln"), "N")),
               GAP, sub("D", R("Mn")), "=", frac("S", root("N"))),
        cond_math=[None, n_at_least_two()],
        short="Margalef's richness index is {out:margalef} and Menhinick's index is {out:menhinick}.",
        standard="The number of species found grows with the number of individuals counted, so richness "
                 "indices divide the one by a function of the other. For the S species and N individuals of "
                 "{in:counts}, Margalef's index (S - 1)/ln N is {out:margalef} and Menhinick's index S/√N is "
                 "{out:menhinick}. Both are larger for richer samples, but neither removes the effect of "
                 "sample size completely, so they compare best between samples of similar size.",
    ),
    Cap(
        key="bio_petersen_estimate",
        name="Mark-recapture population estimate (Petersen MLE)",
        purpose="The maximum-likelihood size of a closed population from one mark-recapture experiment "
                "(Petersen, hypergeometric model).",
        eq=eq("N_{mle} = ⌊M C / R⌋"),
        conditions=["closed population", "R <= M and R <= C"],
        outputs=[("N_mle", "maximum-likelihood population size (largest maximiser)")],
        question="Petersen estimate: M = 100, C = 80, R = 12",
        example=[("M", "100"), ("C", "80"), ("R", "12")],
        math=g(sub("N", R("mle")), "=", floor(frac(("M", "C"), "R"))),
        cond_math=[None, g("R", "≤", "M", ",", THIN, "R", "≤", "C")],
        short="The maximum-likelihood estimate of the population size is {out:N_mle} animals.",
        standard="{in:M} animals are marked and released, and a later sample of {in:C} animals holds {in:R} "
                 "marked ones. When marked and unmarked animals mix and are caught alike, the marked share of "
                 "the sample estimates their share M/N of the population. Under the hypergeometric model the "
                 "likelihood of a population size N rises up to M C/R, so the most likely whole size is "
                 "⌊M C/R⌋ = {out:N_mle}; when M C/R is whole it ties with the size one less, and the larger "
                 "is given.",
    ),
    Cap(
        key="bio_rarefaction",
        name="Rarefied species richness",
        purpose="The expected number of species in a random subsample of n individuals drawn without "
                "replacement from a counted sample.",
        eq=eq("E(S_{n}) = Σ_{i} [1 - C(N - N_{i}, n) / C(N, n)]"),
        conditions=[NON_NEGATIVE_COUNTS, "n at most the number of individuals", "at most 100000 individuals"],
        outputs=[("expected_species", "expected number of species in the subsample")],
        question="Rarefaction: counts = [2, 1, 1], n = 2",
        example=[("counts", "2, 1, 1"), ("n", "2")],
        math=g(R("E"), paren(sub("S", "n")), "=", big("∑", "i"),
               delim("[", "]", "1", "−", frac(binom(("N", "−", sub("N", "i")), "n"), binom("N", "n")))),
        cond_math=[None, g("n", "≤", "N"), g("N", "≤", "100000")],
        short="A random subsample of {in:n} individuals is expected to contain {out:expected_species} species.",
        standard="Rarefaction tells how many species a smaller sample would have found, so that samples of "
                 "different sizes can be compared. A species with N_i of the N individuals in {in:counts} is "
                 "missed by a random subsample of n individuals with probability C(N - N_i, n)/C(N, n); one "
                 "minus this, summed over the species, is the expected number of species in a subsample of "
                 "{in:n}: {out:expected_species}. The binomial coefficients are computed exactly.",
    ),
    Cap(
        key="bio_schumacher_eschmeyer",
        name="Schumacher-Eschmeyer multiple-census estimate",
        purpose="The Schumacher-Eschmeyer estimate of the size of a closed population from several marking and "
                "recapture occasions.",
        eq=eq("N = Σ C_{t} M_{t}^{2} / Σ R_{t} M_{t}"),
        conditions=["closed population", "whole counts, recaptures at most the catch",
                    "at least one marked animal recaptured"],
        outputs=[("N", "estimated population size")],
        question="Schumacher-Eschmeyer estimate: C = [10, 10, 10], R = [0, 2, 3], M = [0, 10, 18]",
        example=[("C", "10, 10, 10"), ("R", "0, 2, 3"), ("M", "0, 10, 18")],
        math=g("N", "=", frac((big("∑", "t"), sub("C", "t"), sup(sub("M", "t"), "2")),
                              (big("∑", "t"), sub("R", "t"), sub("M", "t")))),
        cond_math=[None, g(T("whole counts, "), "0", "≤", sub("R", "t"), "≤", sub("C", "t")),
                   g(big("∑", "t"), sub("R", "t"), sub("M", "t"), ">", "0")],
        short="The multiple-census estimate of the population size is {out:N}.",
        standard="On each occasion t a catch of C_t animals is examined, R_t of them already carry a mark, and "
                 "M_t marked animals were at large beforehand. The marked share R_t/C_t of a catch should then "
                 "follow M_t/N; fitting that line through the origin by weighted least squares gives "
                 "N = Σ C_t M_t² / Σ R_t M_t. For the catches {in:C}, recaptures {in:R} and marked animals "
                 "{in:M}, the estimated population size is {out:N}.",
    ),
    Cap(
        key="bio_shannon_diversity",
        name="Shannon diversity index",
        purpose="Shannon's diversity index H' of a community sample in a chosen logarithm base, with Pielou's "
                "evenness and the effective number of species.",
        eq=eq("H' = -Σ p_{i} log_{b} p_{i}; J' = H'_{e} / ln S; effective number = exp(H'_{e})"),
        conditions=[NON_NEGATIVE_COUNTS, "zero counts are not species of the sample"],
        outputs=[("H", "Shannon index H' in the stated base"), ("evenness", "Pielou's evenness J' = H'/ln S"),
                 ("effective_number", "effective number of species exp(H') (Hill number of order 1)")],
        question="Shannon diversity: counts = [10, 10, 10, 10], base = e",
        example=[("counts", "10, 10, 10, 10"), ("base", "e")],
        math=g(sup("H", "′"), "=", "−", big("∑", ("i", "=", "1"), "S"), p_i(), sub(R("log"), "b"), p_i(), ",",
               THIN, p_i(), "=", frac(n_i(), "N"),
               GAP, sup("J", "′"), "=", frac(subsup("H", R("e"), "′"), (R("ln"), "S")),
               GAP, sup("D", "1"), "=", R("exp"), paren(subsup("H", R("e"), "′"))),
        cond_math=[None, g(sub("n", "i"), ">", "0")],
        short="The Shannon index is {out:H}, with an evenness of {out:evenness} and an effective number of "
              "{out:effective_number} species.",
        standard="With p_i the share of species i among the individuals of {in:counts}, Shannon's index "
                 "H' = -Σ p_i log p_i measures the uncertainty about the species of an individual picked at "
                 "random; with logarithms to base {in:base} it is {out:H}. Pielou's evenness J' = H'/ln S, "
                 "with H' in nats, compares it with the largest value possible for the same S species: "
                 "{out:evenness}, 1 when all species are equally common. The effective number of species, "
                 "exp(H') with H' in nats, is {out:effective_number}: the number of equally common species "
                 "that would give the same diversity.",
    ),
    Cap(
        key="bio_simpson_diversity",
        name="Simpson diversity indices",
        purpose="Simpson's dominance D, Simpson's diversity 1 - D and the inverse Simpson index 1/D, with the "
                "infinite-population or the finite-sample estimator.",
        eq=eq("infinite: D = Σ n_{i}^{2} / N^{2}; finite: D = Σ n_{i}(n_{i} - 1) / (N(N - 1)); 1 - D, 1/D"),
        conditions=[NON_NEGATIVE_COUNTS, "estimator stated"],
        outputs=[("D", "Simpson's dominance D"), ("simpson", "Simpson's diversity 1 - D"),
                 ("inverse", "inverse Simpson 1/D")],
        question="Simpson diversity: counts = [10, 10, 10, 10], estimator = infinite",
        example=[("counts", "10, 10, 10, 10"), ("estimator", "infinite")],
        math=g("D", "=", cases((frac((big("∑", "i"), sup(n_i(), "2")), sup("N", "2")), R("infinite")),
                               (frac((big("∑", "i"), n_i(), paren(n_i(), "−", "1")), ("N", paren("N", "−", "1"))),
                                R("finite")))),
        short="Simpson's dominance is {out:D}, giving a diversity of {out:simpson} and an inverse index of "
              "{out:inverse}.",
        standard="Simpson's dominance D is the probability that two individuals picked at random belong to "
                 "the same species: Σ p_i² for picks from an infinite population, or Σ n_i(n_i - 1)/(N(N - 1)) "
                 "for picks without replacement from the sample itself. With the {in:estimator} estimator and "
                 "the counts {in:counts}, D = {out:D}. Its complement 1 - D = {out:simpson} is the probability "
                 "that the two belong to different species, and the inverse 1/D = {out:inverse} is the number "
                 "of equally common species that would give the same dominance.",
    ),
    Cap(
        key="bio_species_area",
        name="Species-area relationship fit",
        purpose="A fit of the Arrhenius species-area relationship S = c A^z by least squares on the logarithms: "
                "the constant c, the exponent z and the r^2 of the log-log line.",
        eq=eq("S = c A^{z}, fitted as ln S = ln c + z ln A"),
        conditions=["positive areas and counts", "c refers to the area unit used"],
        outputs=[("c", "constant c (species in a unit area)"), ("z", "exponent z"), ("r2", "r^2 of the log-log fit")],
        question="Species-area relationship: A = [1, 10, 100, 1000], S = [10, 20, 40, 80]",
        example=[("A", "1, 10, 100, 1000"), ("S", "10, 20, 40, 80")],
        math=g("S", "=", "c", sup("A", "z"), GAP, R("ln"), "S", "=", R("ln"), "c", "+", "z", R("ln"), "A"),
        cond_math=[g("A", ">", "0", ",", THIN, "S", ">", "0"), None],
        short="The species-area fit gives S = c A^z with c = {out:c} and z = {out:z} (r^2 = {out:r2}).",
        standard="The number of species S found in an area A often follows the power law S = c A^z, a straight "
                 "line ln S = ln c + z ln A on logarithmic axes. The least-squares line through the logarithms "
                 "of the areas {in:A} and the species counts {in:S} has the slope z = {out:z} and the intercept "
                 "ln c, so c = {out:c} species in one unit of area; r^2 = {out:r2} measures how well the line "
                 "fits. Values of z between about 0.15 and 0.35 are typical of islands and habitat patches.",
    ),
]
