"""Manifest records of the Population genetics topic."""

from manifest_math import (GAP, THIN, R, T, bar, big, binom, brackets, cases, eq, frac, g, paren, root, sub,
                           sup)
from manifest_records import Cap

ALIGNED_SAMPLE = "at least 2 aligned DNA sequences of equal length, no gaps"
SAMPLE_SEQS = "AAAA AAAT AATT"


def w(genotype):
    return sub("w", R(genotype))


def n(genotype):
    return sub("n", R(genotype))


def p(allele):
    return sub("p", R(allele))


def aligned_sample_condition():
    return g("n", "≥", "2", T(" aligned DNA sequences of equal length, no gaps"))


def harmonic(name, upper):
    return [name, "=", big("∑", ("i", "=", "1"), upper), frac("1", "i")]


NE = sub("N", R("e"))

POPGEN = [
    Cap(
        key="bio_haploid_selection",
        name="Allele frequency under haploid (genic) selection",
        purpose="The frequency of allele A after t generations of haploid selection (relative fitness 1 + s "
                "against 1).",
        eq=eq("p_{t+1} = p_{t} (1 + s) / (1 + s p_{t})"),
        conditions=["0 < p0 < 1", "s > -1", "discrete generations"],
        outputs=[("p_t", "frequency of A after t generations")],
        question="Haploid selection: p0 = 0.5, s = 1, t = 1",
        example=[("p0", "0.5"), ("s", "1"), ("t", "1")],
        math=g(sub("p", ("t", "+", "1")), "=", frac((sub("p", "t"), paren("1", "+", "s")),
                                                    ("1", "+", "s", sub("p", "t")))),
        cond_math=[g("0", "<", sub("p", "0"), "<", "1"), g("s", ">", "−", "1"), None],
        short="After {in:t} generations, the allele frequency is {out:p_t}.",
        standard="In a haploid population allele A has relative fitness 1 + s and its alternative 1. Each "
                 "generation, selection changes the frequency of A from p to p(1 + s) / (1 + s p), its share "
                 "among the offspring weighted by fitness. Starting from p0 = {in:p0} with s = {in:s}, the "
                 "frequency after t = {in:t} generations is {out:p_t}. With s > 0 the allele rises towards "
                 "fixation, with s < 0 it falls towards loss, and with s = 0 it stays where it is.",
    ),
    Cap(
        key="bio_recessive_lethal",
        name="Decline of a recessive lethal allele",
        purpose="The frequency of a recessive lethal allele after t generations of selection (aa never "
                "reproduce).",
        eq=eq("q_{t+1} = q_{t} / (1 + q_{t}), so q_{t} = q_{0} / (1 + t q_{0})"),
        conditions=["0 < q0 <= 1", "random mating, aa fitness 0"],
        outputs=[("q_t", "frequency after t generations")],
        question="Recessive lethal allele frequency: q0 = 0.5, t = 1",
        example=[("q0", "0.5"), ("t", "1")],
        math=g(sub("q", ("t", "+", "1")), "=", frac(sub("q", "t"), ("1", "+", sub("q", "t"))),
               GAP, sub("q", "t"), "=", frac(sub("q", "0"), ("1", "+", "t", sub("q", "0")))),
        cond_math=[g("0", "<", sub("q", "0"), "≤", "1"), g(T("random mating, "), w("aa"), "=", "0")],
        short="The frequency of the recessive lethal allele after {val:t} generations is {out:q_t}.",
        standard="Homozygotes aa of a recessive lethal allele die before they reproduce, while the carriers Aa "
                 "are unaffected. With random mating the frequency of a then falls each generation from q to "
                 "q / (1 + q), so that after t generations it is q0 / (1 + t q0). Starting from q0 = {in:q0}, "
                 "after t = {val:t} generations the frequency is {out:q_t}. The decline slows as the allele becomes "
                 "rare, because nearly all its copies then sit in carriers, where selection cannot see them.",
    ),
    Cap(
        key="bio_ne_sex_ratio",
        name="Effective population size with unequal sex ratio",
        purpose="The effective population size of a population with N_m breeding males and N_f breeding "
                "females.",
        eq=eq("N_{e} = 4 N_{m} N_{f} / (N_{m} + N_{f})"),
        conditions=["random mating", "at least one breeding male and one breeding female"],
        outputs=[("Ne", "effective population size"), ("Ne_over_N", "Ne divided by the census N_m + N_f")],
        question="Effective population size with unequal sex ratio: N_m = 10, N_f = 90",
        example=[("N_m", "10"), ("N_f", "90")],
        math=g(NE, "=", frac(("4", sub("N", R("m")), sub("N", R("f"))), (sub("N", R("m")), "+", sub("N", R("f"))))),
        cond_math=[None, g(sub("N", R("m")), "≥", "1", ",", THIN, sub("N", R("f")), "≥", "1")],
        short="The effective population size is {out:Ne}, which is {out:Ne_over_N} of the total breeding "
              "count.",
        standard="Every offspring has one father and one mother, so when the sexes breed in unequal numbers "
                 "the rarer sex passes on half of the genes through few individuals. The effective size of a "
                 "population of {in:N_m} breeding males and {in:N_f} breeding females is "
                 "Ne = 4 N_m N_f / (N_m + N_f) = {out:Ne}, which is {out:Ne_over_N} of the census count "
                 "N_m + N_f; it equals the census count only when the two sexes are equally numerous.",
    ),
    Cap(
        key="bio_ne_fluctuating_size",
        name="Effective size of a fluctuating population",
        purpose="The effective population size over generations of changing size (harmonic mean) and the "
                "fraction of heterozygosity retained over those generations.",
        eq=eq("N_{e} = t / Σ (1 / N_{i}), retained = Π (1 - 1 / (2 N_{i}))"),
        conditions=["whole sizes of at least 1", "at least 2 generations"],
        outputs=[("Ne", "effective size (harmonic mean of the sizes)"),
                 ("retained", "heterozygosity retained, product of (1 - 1/(2N_i))")],
        question="Effective size of a fluctuating population: sizes = [1000, 10, 1000]",
        example=[("sizes", "1000, 10, 1000")],
        math=g(NE, "=", frac("t", (big("∑", ("i", "=", "1"), "t"), frac("1", sub("N", "i")))),
               GAP, R("retained"), "=", big("∏", ("i", "=", "1"), "t"),
               paren("1", "−", frac("1", ("2", sub("N", "i"))))),
        cond_math=[g(sub("N", "i"), "≥", "1"), g("t", "≥", "2")],
        short="The effective size is {out:Ne} and the retained heterozygosity fraction is {out:retained}.",
        standard="Genetic drift in a population of changing size is governed mostly by its smallest "
                 "generations. Over generations of sizes {in:sizes}, the effective size is their harmonic "
                 "mean, Ne = t / Σ(1/N_i) = {out:Ne}, which is never larger than their ordinary mean. Each "
                 "generation of N diploid individuals keeps a fraction 1 - 1/(2N) of the heterozygosity, so "
                 "over these generations the population retains {out:retained} of its initial heterozygosity.",
    ),
    Cap(
        key="bio_heterozygote_advantage",
        name="Equilibrium under heterozygote advantage",
        purpose="The stable equilibrium frequency of allele A when the heterozygote is fittest "
                "(overdominance).",
        eq=eq("p_{eq} = (w_{Aa} - w_{aa}) / (2 w_{Aa} - w_{AA} - w_{aa})"),
        conditions=["w_Aa > w_AA and w_Aa > w_aa", "fitnesses positive"],
        outputs=[("p_eq", "equilibrium frequency of A")],
        question="Heterozygote advantage equilibrium: w_AA = 0.8, w_Aa = 1, w_aa = 0.6",
        example=[("w_AA", "0.8"), ("w_Aa", "1"), ("w_aa", "0.6")],
        math=g(sub("p", R("eq")), "=", frac((w("Aa"), "−", w("aa")), ("2", w("Aa"), "−", w("AA"), "−", w("aa")))),
        cond_math=[g(w("Aa"), ">", w("AA"), ",", THIN, w("Aa"), ">", w("aa")),
                   g(w("AA"), ",", w("Aa"), ",", w("aa"), ">", "0")],
        short="The equilibrium frequency of allele A is {out:p_eq}, reflecting the balance where the "
              "heterozygote has the highest fitness.",
        standard="When the heterozygote Aa is fitter than both homozygotes (overdominance), selection keeps "
                 "both alleles in the population. The frequency of A settles where the two alleles have equal "
                 "average fitness: p = (w_Aa - w_aa) / (2 w_Aa - w_AA - w_aa). With w_AA = {in:w_AA}, "
                 "w_Aa = {in:w_Aa} and w_aa = {in:w_aa}, the stable equilibrium frequency of A is {out:p_eq}, "
                 "which the population approaches from any starting frequency strictly between 0 and 1.",
    ),
    Cap(
        key="bio_coalescent_times",
        name="Expected coalescence times",
        purpose="The expected time to the most recent common ancestor and the expected total branch length of "
                "the genealogy of n gene copies from a diploid population of effective size Ne (in "
                "generations).",
        eq=eq("E[T_{MRCA}] = 4 N_{e} (1 - 1/n), E[L] = 4 N_{e} Σ_{j=1}^{n-1} 1/j"),
        conditions=["diploid population of constant size Ne", "Ne > 0", "2 <= n <= 100000"],
        outputs=[("t_mrca", "expected TMRCA in generations"),
                 ("total_length", "expected total branch length in generations")],
        question="Coalescent times: n = 2, Ne = 1000",
        example=[("n", "2"), ("Ne", "1000")],
        math=g(R("E"), brackets(sub("T", R("MRCA"))), "=", "4", NE, paren("1", "−", frac("1", "n")),
               GAP, R("E"), brackets("L"), "=", "4", NE, big("∑", ("j", "=", "1"), ("n", "−", "1")),
               frac("1", "j")),
        cond_math=[None, g(NE, ">", "0"), g("2", "≤", "n", "≤", "100000")],
        short="For {in:n} gene copies in a population of size {in:Ne}, the expected time to the most recent "
              "common ancestor is {out:t_mrca} generations and the total branch length is {out:total_length} "
              "generations.",
        standard="Looking back in time, the lineages of {in:n} gene copies sampled from a diploid population "
                 "of effective size {in:Ne} merge two at a time; while k lineages remain, the next merger "
                 "takes 4Ne / (k(k - 1)) generations on average. Adding these waiting times, the expected time "
                 "to the most recent common ancestor is 4Ne(1 - 1/n) = {out:t_mrca} generations, and the "
                 "expected total length of all branches of the genealogy is 4Ne Σ 1/j (j = 1 to n - 1) = "
                 "{out:total_length} generations. The final merger of the last two lineages takes 2Ne "
                 "generations on average, at least half of the expected time to the common ancestor.",
    ),
    Cap(
        key="bio_fst",
        name="Fixation index FST from subpopulation allele frequencies",
        purpose="Mean within-subpopulation heterozygosity HS, total heterozygosity HT and FST = (HT - HS)/HT "
                "for a biallelic locus in equally weighted subpopulations.",
        eq=eq("H_{S} = mean of 2 p_{i} (1 - p_{i}), H_{T} = 2 p̄ (1 - p̄), F_{ST} = (H_{T} - H_{S}) / H_{T}"),
        conditions=["biallelic locus", "equally weighted subpopulations", "0 < mean p < 1"],
        outputs=[("HS", "mean expected heterozygosity within subpopulations"),
                 ("HT", "expected heterozygosity of the pooled population"),
                 ("FST", "fixation index (HT - HS)/HT")],
        question="FST: p = [0.2, 0.8]",
        example=[("p", "0.2, 0.8")],
        math=g(sub("H", R("S")), "=", frac("1", "k"), big("∑", ("i", "=", "1"), "k"), "2", sub("p", "i"),
               paren("1", "−", sub("p", "i")),
               GAP, sub("H", R("T")), "=", "2", bar("p"), paren("1", "−", bar("p")),
               GAP, sub("F", R("ST")), "=", frac((sub("H", R("T")), "−", sub("H", R("S"))), sub("H", R("T")))),
        cond_math=[None, None, g("0", "<", bar("p"), "<", "1")],
        short="The fixation index is {out:FST}, derived from within-subpopulation heterozygosity of {out:HS} "
              "and total heterozygosity of {out:HT}.",
        standard="Within a subpopulation with allele frequency p the expected heterozygosity is 2p(1 - p); "
                 "its mean over the subpopulations with the frequencies {in:p} is HS = {out:HS}. Pooling the "
                 "subpopulations with equal weights gives the mean frequency p̄ and the total heterozygosity "
                 "HT = 2p̄(1 - p̄) = {out:HT}. The fixation index FST = (HT - HS)/HT = {out:FST} is the share "
                 "of the total diversity that lies between subpopulations: 0 when they all have the same "
                 "frequency, 1 when each is fixed for one allele.",
    ),
    Cap(
        key="bio_moran_fixation",
        name="Fixation probability in the Moran process",
        purpose="The probability that a mutant with relative fitness r, starting from i copies in a Moran "
                "population of size N, eventually takes over the population.",
        eq=eq("ρ = (1 - r^{-i}) / (1 - r^{-N}), and i/N when r = 1"),
        conditions=["2 <= N <= 100000", "1 <= i <= N - 1", "r > 0"],
        outputs=[("rho", "fixation probability")],
        question="Moran fixation probability: N = 10, i = 1, r = 1",
        example=[("N", "10"), ("i", "1"), ("r", "1")],
        math=g("ρ", "=", cases((frac(("1", "−", sup("r", ("−", "i"))), ("1", "−", sup("r", ("−", "N")))),
                                ("r", "≠", "1")),
                               (frac("i", "N"), ("r", "=", "1")))),
        cond_math=[g("2", "≤", "N", "≤", "100000"), g("1", "≤", "i", "≤", "N", "−", "1"), g("r", ">", "0")],
        short="The fixation probability is {out:rho}, meaning the mutant with relative fitness {in:r} starting "
              "from {in:i} copies in a population of size {in:N} will eventually take over.",
        standard="In the Moran process one individual reproduces and one dies at each step, the reproducing "
                 "one chosen in proportion to its fitness. A mutant of relative fitness r = {in:r} that starts "
                 "with i = {in:i} copies in a population of N = {in:N} either takes over the population or is "
                 "lost; it "
                 "takes over with probability ρ = (1 - r^-i)/(1 - r^-N) = {out:rho}. A neutral mutant (r = 1) "
                 "fixes with probability i/N; an advantageous one (r > 1) fixes more often than that and a "
                 "deleterious one (r < 1) less often.",
    ),
    Cap(
        key="bio_hardy_weinberg_test",
        name="Hardy-Weinberg chi-square test",
        purpose="Allele frequencies, Hardy-Weinberg expected genotype counts, the chi-square test of "
                "equilibrium (1 degree of freedom), observed and expected heterozygosity and the inbreeding "
                "coefficient F.",
        eq=eq("p = (2 n_{AA} + n_{Aa}) / 2N, expected N p^{2}, 2Npq, N q^{2}; χ^{2} = Σ (O - E)^{2} / E with 1 "
              "degree of freedom; F = 1 - H_{o} / H_{e}"),
        conditions=["both alleles present", "biallelic locus", "no continuity correction"],
        outputs=[("p", "frequency of allele A"), ("q", "frequency of allele a"),
                 ("exp_AA", "expected AA count (N p^2)"), ("exp_Aa", "expected Aa count (2 N p q)"),
                 ("exp_aa", "expected aa count (N q^2)"), ("chi2", "chi-square statistic"),
                 ("p_value", "p-value (chi-square, 1 degree of freedom)"), ("Ho", "observed heterozygosity"),
                 ("He", "expected heterozygosity 2pq"), ("F", "inbreeding coefficient 1 - Ho/He")],
        question="Hardy-Weinberg test: n_AA = 298, n_Aa = 489, n_aa = 213",
        example=[("n_AA", "298"), ("n_Aa", "489"), ("n_aa", "213")],
        math=g("p", "=", frac(("2", n("AA"), "+", n("Aa")), ("2", "N")), ",", THIN, "q", "=", "1", "−", "p",
               GAP, sup("χ", "2"), "=", big("∑"), frac(sup(paren("O", "−", "E"), "2"), "E"),
               GAP, "F", "=", "1", "−", frac(sub("H", R("o")), sub("H", R("e")))),
        cond_math=[g("0", "<", "p", "<", "1"), None, None],
        short="The chi-square test yields a statistic of {out:chi2} with a p-value of {out:p_value}, indicating "
              "the deviation from Hardy-Weinberg equilibrium.",
        standard="From the genotype counts {in:n_AA} AA, {in:n_Aa} Aa and {in:n_aa} aa, allele A has frequency "
                 "p = {out:p} and allele a q = {out:q}. Under Hardy-Weinberg equilibrium the expected counts "
                 "are N p^2 = {out:exp_AA}, 2Npq = {out:exp_Aa} and N q^2 = {out:exp_aa}. Summing "
                 "(observed - expected)^2 / expected over the three genotypes gives chi-square = {out:chi2} "
                 "with 1 degree of freedom (three classes, less one for the total and one for the estimated "
                 "allele frequency), and the p-value {out:p_value}; a small p-value is evidence against "
                 "equilibrium. The observed heterozygosity {out:Ho} against the expected {out:He} gives the "
                 "inbreeding coefficient F = 1 - Ho/He = {out:F}, positive for a deficit and negative for an "
                 "excess of heterozygotes.",
    ),
    Cap(
        key="bio_hardy_weinberg_exact_test",
        name="Hardy-Weinberg exact test",
        purpose="The exact (Wigginton) test of Hardy-Weinberg equilibrium for a biallelic locus: the two-sided "
                "p-value and the probability of the observed number of heterozygotes given the allele counts.",
        eq=eq("P(n_{AB} | n_{A}) = N! / (n_{AA}! n_{AB}! n_{BB}!) x 2^{n_{AB}} x n_{A}! n_{B}! / (2N)!"),
        conditions=["both alleles present", "N <= 1000"],
        outputs=[("p_value", "exact two-sided p-value (sum of probabilities not above the observed one)"),
                 ("p_observed", "probability of the observed heterozygote count")],
        question="Hardy-Weinberg exact test: n_AA = 2, n_Aa = 0, n_aa = 2",
        example=[("n_AA", "2"), ("n_Aa", "0"), ("n_aa", "2")],
        math=g(R("P"), paren(n("AB"), "∣", n("A")), "=",
               frac(("N", R("!")), (n("AA"), R("!"), n("AB"), R("!"), n("BB"), R("!"))), "·",
               sup("2", n("AB")), "·", frac((n("A"), R("!"), n("B"), R("!")), (paren("2", "N"), R("!"))),
               GAP, R("p-value"), "=", big("∑", (R("P"), paren("h"), "≤", R("P"), paren(n("AB")))), R("P"),
               paren("h")),
        cond_math=[None, g("N", "≤", "1000")],
        short="The exact two-sided p-value for the observed heterozygote count is {out:p_value}, indicating "
              "the probability of seeing this genotype distribution under Hardy-Weinberg equilibrium.",
        standard="Given the allele counts of the {in:n_AA} AA, {in:n_Aa} Aa and {in:n_aa} aa individuals, every "
                 "possible number of heterozygotes has an exact probability under Hardy-Weinberg equilibrium "
                 "(Levene's conditional distribution, as in Wigginton's exact test), computed here in exact "
                 "rational arithmetic. The observed number of heterozygotes has probability {out:p_observed}. "
                 "The two-sided p-value adds the probabilities of all heterozygote numbers no more likely than "
                 "the observed one: {out:p_value}. Unlike the chi-square test, the exact test remains valid "
                 "for small samples and rare alleles.",
    ),
    Cap(
        key="bio_linkage_disequilibrium",
        name="Linkage disequilibrium D, D' and r^2",
        purpose="The linkage disequilibrium between two biallelic loci from haplotype counts: D, Lewontin's D' "
                "and r^2.",
        eq=eq("D = p_{AB} - p_{A} p_{B}, D' = D / D_{max}, r^{2} = D^{2} / (p_{A} (1 - p_{A}) p_{B} (1 - p_{B}))"),
        conditions=["both loci polymorphic", "phased haplotype counts"],
        outputs=[("D", "disequilibrium D = pAB - pA pB"), ("D_prime", "Lewontin's D' = D / Dmax (signed)"),
                 ("r2", "squared correlation r^2")],
        question="Linkage disequilibrium: n_AB = 40, n_Ab = 10, n_aB = 10, n_ab = 40",
        example=[("n_AB", "40"), ("n_Ab", "10"), ("n_aB", "10"), ("n_ab", "40")],
        math=g("D", "=", p("AB"), "−", p("A"), p("B"),
               GAP, sup("D", "′"), "=", frac("D", sub("D", R("max"))), ",", THIN,
               sub("D", R("max")), "=",
               cases(((R("min"), paren(p("A"), paren("1", "−", p("B")), ",", paren("1", "−", p("A")), p("B"))),
                      ("D", ">", "0")),
                     ((R("min"), paren(p("A"), p("B"), ",", paren("1", "−", p("A")), paren("1", "−", p("B")))),
                      ("D", "≤", "0"))),
               GAP, sup("r", "2"), "=",
               frac(sup("D", "2"), (p("A"), paren("1", "−", p("A")), p("B"), paren("1", "−", p("B"))))),
        cond_math=[g("0", "<", p("A"), ",", p("B"), "<", "1"), None],
        short="The computed disequilibrium D is {out:D}, Lewontin's normalized measure D prime is "
              "{out:D_prime}, and the squared correlation r squared is {out:r2}.",
        standard="From the phased haplotype counts AB {in:n_AB}, Ab {in:n_Ab}, aB {in:n_aB} and ab {in:n_ab}, "
                 "the disequilibrium D = p_AB - p_A p_B = {out:D} measures how much more often A and B occur "
                 "together on one haplotype than independent loci would give. The possible range of D depends "
                 "on the allele frequencies, so Lewontin's D' = D/Dmax rescales it to run from -1 to 1: "
                 "{out:D_prime}. The squared correlation between the alleles at the two loci, "
                 "r^2 = {out:r2}, lies between 0 and 1 and tells how well one locus predicts the other.",
    ),
    Cap(
        key="bio_drift_heterozygosity",
        name="Loss of heterozygosity by genetic drift",
        purpose="The expected heterozygosity after t generations of genetic drift in a Wright-Fisher "
                "population of N diploids, starting from i copies of an allele.",
        eq=eq("H_{t} = H_{0} (1 - 1/(2N))^{t}, H_{0} = 2p(1 - p), p = i / 2N"),
        conditions=["Wright-Fisher population of N diploids", "N <= 100000", "0 < i < 2N", "t <= 100000"],
        outputs=[("H0", "initial heterozygosity 2pq"), ("H_t", "expected heterozygosity after t generations"),
                 ("retained", "fraction of heterozygosity retained, (1 - 1/(2N))^t")],
        question="Drift heterozygosity: N = 10, i = 10, t = 1",
        example=[("N", "10"), ("i", "10"), ("t", "1")],
        math=g(sub("H", "t"), "=", sub("H", "0"), sup(paren("1", "−", frac("1", ("2", "N"))), "t"),
               GAP, sub("H", "0"), "=", "2", "p", paren("1", "−", "p"), ",", THIN, "p", "=", frac("i", ("2", "N"))),
        cond_math=[None, g("N", "≤", "100000"), g("0", "<", "i", "<", "2", "N"), g("t", "≤", "100000")],
        short="After {in:t} generations, the expected heterozygosity is {out:H_t}, representing a retention of "
              "{out:retained} of the initial diversity.",
        standard="In a Wright-Fisher population of N = {in:N} diploid individuals, the 2N gene copies of each "
                 "generation are drawn at random from the previous one, and the expected heterozygosity "
                 "shrinks by the factor 1 - 1/(2N) every generation. Starting from i = {in:i} copies of an allele, "
                 "p = i/(2N) and the initial heterozygosity is H0 = 2p(1 - p) = {out:H0}. After t = {in:t} "
                 "generations a fraction (1 - 1/(2N))^t = {out:retained} of it remains, an expected "
                 "heterozygosity of {out:H_t}. The smaller the population, the faster drift removes "
                 "diversity.",
    ),
    Cap(
        key="bio_mutation_selection_balance",
        name="Mutation-selection balance",
        purpose="The equilibrium frequency of a deleterious allele maintained by recurrent mutation against "
                "selection (fitness 1, 1 - hs, 1 - s), from the exact recursion.",
        eq=eq("q_{sel} = (pq(1 - hs) + q^{2}(1 - s)) / w̄, w̄ = p^{2} + 2pq(1 - hs) + q^{2}(1 - s), "
              "q' = q_{sel} + μ(1 - q_{sel}); q_{eq} solves q' = q"),
        conditions=["0 < mu <= 0.01", "0.01 <= s <= 1", "0 <= h <= 1", "selection then mutation, no back mutation"],
        outputs=[("q_eq", "equilibrium frequency of the deleterious allele")],
        question="Mutation-selection balance: mu = 0.0001, s = 1, h = 0",
        example=[("mu", "0.0001"), ("s", "1"), ("h", "0")],
        math=g(bar("w"), "=", sup("p", "2"), "+", "2", "p", "q", paren("1", "−", "h", "s"), "+", sup("q", "2"),
               paren("1", "−", "s"),
               GAP, sub("q", R("sel")), "=",
               frac(("p", "q", paren("1", "−", "h", "s"), "+", sup("q", "2"), paren("1", "−", "s")), bar("w")),
               GAP, sup("q", "′"), "=", sub("q", R("sel")), "+", "μ", paren("1", "−", sub("q", R("sel"))),
               GAP, sub("q", R("eq")), ":", sup("q", "′"), "=", "q"),
        cond_math=[g("0", "<", "μ", "≤", "0.01"), g("0.01", "≤", "s", "≤", "1"), g("0", "≤", "h", "≤", "1"),
                   None],
        short="The equilibrium frequency of the deleterious allele is {out:q_eq}, balancing mutation input "
              "against selection removal.",
        standard="Mutation turns A into the deleterious allele a at the rate mu = {in:mu} per generation, "
                 "while selection acts against a with the fitnesses 1 (AA), 1 - hs (Aa) and 1 - s (aa), here "
                 "with s = {in:s} and h = {in:h}. Each generation, selection and then mutation change the "
                 "frequency q of a; at the equilibrium the two balance and q no longer changes. Solving the "
                 "exact recursion for that point gives q = {out:q_eq}. When mutation is weak against selection "
                 "this is close to the classical approximations sqrt(mu/s) for a recessive allele and mu/(hs) "
                 "for a partly dominant one; the exact recursion needs neither approximation.",
    ),
    Cap(
        key="bio_nucleotide_diversity",
        name="Nucleotide diversity",
        purpose="The average number of pairwise differences k and the nucleotide diversity pi (per site) of a "
                "set of aligned DNA sequences.",
        eq=eq("k = Σ_{i<j} d_{ij} / (n(n - 1)/2), π = k / L"),
        conditions=[ALIGNED_SAMPLE],
        outputs=[("k", "mean number of pairwise differences"), ("pi", "nucleotide diversity per site")],
        question="Nucleotide diversity: seqs = " + SAMPLE_SEQS,
        example=[("seqs", SAMPLE_SEQS)],
        math=g("k", "=", frac("1", binom("n", "2")), big("∑", ("i", "<", "j")), sub("d", ("i", "j")),
               GAP, "π", "=", frac("k", "L")),
        cond_math=[aligned_sample_condition()],
        short="The mean number of pairwise differences is {out:k} and the nucleotide diversity per site is "
              "{out:pi}.",
        standard="Every pair of the sequences {in:seqs} is compared site by site, and k = {out:k} is the mean "
                 "number of differing sites over all pairs. Divided by the length of the sequences it gives "
                 "the nucleotide diversity pi = {out:pi}: the expected proportion of differing sites between "
                 "two sequences picked at random from the sample. Under neutral evolution in a population of "
                 "constant size, pi estimates the population mutation rate 4 Ne mu per site.",
    ),
    Cap(
        key="bio_tajima_d",
        name="Tajima's D",
        purpose="Tajima's D neutrality statistic of aligned DNA sequences (the scaled difference between pi "
                "and Watterson's theta).",
        eq=eq("D = (k - S/a_{1}) / √(e_{1} S + e_{2} S(S - 1)), a_{1} = Σ_{i=1}^{n-1} 1/i"),
        conditions=["at least 4 aligned DNA sequences", "at least one segregating site"],
        outputs=[("D", "Tajima's D"), ("k", "mean number of pairwise differences")],
        question="Tajima's D: seqs = AAAAAA AAAAAT AAAATT AAATTT",
        example=[("seqs", "AAAAAA AAAAAT AAAATT AAATTT")],
        math=g("D", "=", frac(("k", "−", frac("S", sub("a", "1"))),
                              root((sub("e", "1"), "S", "+", sub("e", "2"), "S", paren("S", "−", "1")))),
               GAP, *harmonic(sub("a", "1"), ("n", "−", "1"))),
        cond_math=[g("n", "≥", "4"), g("S", "≥", "1")],
        short="The computed Tajima's D is {out:D}, derived from the mean pairwise differences of {val:k}.",
        standard="Tajima's D compares two estimates of the population mutation rate from the sequences "
                 "{in:seqs}: the mean number of pairwise differences, k = {val:k}, and Watterson's estimate "
                 "S/a1 from the number of segregating sites S. Under neutral evolution in a population of "
                 "constant size both estimate the same quantity, and D, their difference divided by its "
                 "standard deviation, is close to 0. Here D = {out:D}. Clearly negative values point to an "
                 "excess of rare variants, as after a population expansion or a selective sweep; clearly "
                 "positive values to an excess of variants at intermediate frequency, as under balancing "
                 "selection or after a population decline.",
    ),
    Cap(
        key="bio_watterson_theta",
        name="Watterson's estimator of theta",
        purpose="The number of segregating sites S and Watterson's estimator of the population mutation rate "
                "theta, per sequence and per site.",
        eq=eq("θ_{W} = S / a_{n}, a_{n} = Σ_{i=1}^{n-1} 1/i; per site θ_{W} / L"),
        conditions=[ALIGNED_SAMPLE],
        outputs=[("S", "number of segregating sites"), ("theta", "Watterson's theta per sequence (S / a_n)"),
                 ("theta_site", "Watterson's theta per site")],
        question="Watterson theta: seqs = " + SAMPLE_SEQS,
        example=[("seqs", SAMPLE_SEQS)],
        math=g(sub("θ", R("W")), "=", frac("S", sub("a", "n")),
               GAP, *harmonic(sub("a", "n"), ("n", "−", "1"))),
        cond_math=[aligned_sample_condition()],
        short="Watterson's estimator of theta is {out:theta} per sequence and {out:theta_site} per site based "
              "on {out:S} segregating sites.",
        standard="A site is segregating when the sequences {in:seqs} do not all carry the same base there; "
                 "the sample has S = {out:S} such sites. Under the infinite-sites model of neutral evolution, "
                 "n sequences are expected to show theta × a_n segregating sites, with "
                 "a_n = 1 + 1/2 + ... + 1/(n - 1), so Watterson's estimator is theta = S/a_n = {out:theta} "
                 "per sequence, or {out:theta_site} per site after dividing by the sequence length. It "
                 "estimates the population mutation rate 4 Ne mu.",
    ),
]
