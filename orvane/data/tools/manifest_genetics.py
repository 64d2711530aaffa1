"""Manifest records of the Genetics topic."""

from manifest_math import GAP, R, T, big, cases, eq, frac, g, paren, sub, sup
from manifest_records import Cap

MAP_CONDITION = "map function stated"


def morgans_from_fraction():
    return cases((("−", frac("1", "2"), R("ln"), paren("1", "−", "2", "r")), T("Haldane")),
                 ((frac("1", "4"), R("ln"), frac(("1", "+", "2", "r"), ("1", "−", "2", "r"))), T("Kosambi")))


def fraction_from_morgans():
    return cases(((frac("1", "2"), paren("1", "−", sup("e", ("−", "2", "d")))), T("Haldane")),
                 ((frac("1", "2"), R("tanh"), paren("2", "d")), T("Kosambi")))


GENETICS = [
    Cap(
        key="bio_pedigree_inbreeding",
        name="Inbreeding coefficient from a pedigree",
        purpose="Wright's inbreeding coefficient F of an individual from its pedigree (founders unrelated and "
                "not inbred).",
        eq=eq("F_{X} = Σ (1/2)^{n_{1} + n_{2} + 1} (1 + F_{A}), over common ancestors A and the paths through "
              "them that share no other individual"),
        conditions=["every non-founder has exactly two parents listed", "no cycles", "founders unrelated, F = 0"],
        outputs=[("F", "inbreeding coefficient")],
        question="Pedigree inbreeding coefficient: pedigree = [P-S, Q-S, P-D, Q-D, S-X, D-X], individual = X",
        example=[("pedigree", "P-S, Q-S, P-D, Q-D, S-X, D-X"), ("individual", "X")],
        math=g(sub("F", "X"), "=", big("∑", R("paths")),
               sup(paren(frac("1", "2")), (sub("n", "1"), "+", sub("n", "2"), "+", "1")),
               paren("1", "+", sub("F", "A"))),
        cond_math=[None, None, g(T("founders unrelated, "), "F", "=", "0")],
        short="The inbreeding coefficient for the individual is {out:F}, calculated from the provided pedigree "
              "structure.",
        standard="Wright's path method traces every path that leads from one parent of {in:individual} up to "
                 "a common ancestor A and down to the other parent without passing through anyone twice. A "
                 "path with n1 generations on one side and n2 on the other contributes "
                 "(1/2)^(n1 + n2 + 1) (1 + F_A), where F_A is the ancestor's own inbreeding coefficient. "
                 "Summed over all such paths, F = {out:F}: the probability that the two copies of a gene in "
                 "this individual are identical by descent. Founders are taken as unrelated and not inbred.",
    ),
    Cap(
        key="bio_map_distance",
        name="Map distance from a recombination fraction",
        purpose="The genetic map distance (cM) corresponding to a recombination fraction, by the Haldane or "
                "Kosambi map function.",
        eq=eq("Haldane: d = -(1/2) ln(1 - 2r); Kosambi: d = (1/4) ln((1 + 2r) / (1 - 2r)); d_{cM} = 100 d"),
        conditions=["0 <= r < 0.5", MAP_CONDITION],
        outputs=[("d_cM", "map distance in centimorgans")],
        question="Map distance: r = 0.2, map = haldane",
        example=[("r", "0.2"), ("map", "haldane")],
        math=g("d", "=", morgans_from_fraction(), GAP, sub("d", R("cM")), "=", "100", "d"),
        cond_math=[g("0", "≤", "r", "<", "0.5"), None],
        short="The genetic map distance is {out:d_cM} centimorgans, calculated from a recombination fraction "
              "of {in:r} using the {in:map} function.",
        standard="A recombination fraction does not grow in proportion to the distance between two loci, "
                 "because two crossovers between them leave no recombinant. A map function turns it into the "
                 "expected number of crossovers, measured in morgans: Haldane's function assumes that "
                 "crossovers occur independently of each other, Kosambi's allows for interference between "
                 "nearby crossovers. With the {in:map} function, a recombination fraction of {in:r} "
                 "corresponds to {out:d_cM} centimorgans (100 centimorgans make one morgan).",
    ),
    Cap(
        key="bio_cross_phenotype_ratio",
        name="Phenotype ratio of a cross (complete dominance)",
        purpose="The offspring phenotype ratio of a cross with complete dominance, the probabilities of the "
                "all-dominant and all-recessive phenotypes and the numbers of genotypes and phenotypes.",
        eq=eq("P(all dominant) = Π_{loci} P(dominant phenotype), P(all recessive) = Π_{loci} P(homozygous "
              "recessive); classes = products of the per-locus phenotype probabilities"),
        conditions=["complete dominance at every locus", "independent assortment"],
        outputs=[("p_all_dominant", "probability of showing every dominant trait"),
                 ("p_all_recessive", "probability of showing every recessive trait"),
                 ("n_genotypes", "number of distinct offspring genotypes"),
                 ("n_phenotypes", "number of distinct offspring phenotypes"),
                 ("ratio", "phenotype ratio, largest class first (e.g. 9:3:3:1)")],
        question="Cross phenotype ratio: parent1 = AaBb, parent2 = AaBb",
        example=[("parent1", "AaBb"), ("parent2", "AaBb")],
        math=g(R("P"), paren(R("all dominant")), "=", big("∏", R("loci")), sub("p", R("dom")),
               GAP, R("P"), paren(R("all recessive")), "=", big("∏", R("loci")), sub("p", R("rec"))),
        short="For the cross between {in:parent1} and {in:parent2}, the phenotype ratio is {out:ratio}, with a "
              "probability of all dominant traits equal to {out:p_all_dominant}.",
        standard="With independent assortment, each locus of the cross {in:parent1} × {in:parent2} is a "
                 "Punnett square of its own. With complete dominance an offspring shows the dominant phenotype "
                 "of a locus whenever it carries at least one dominant (upper-case) allele there. Multiplying "
                 "the per-locus probabilities gives the chance of showing every dominant trait, "
                 "{out:p_all_dominant}, and of showing every recessive trait, {out:p_all_recessive}. The "
                 "offspring fall into {out:n_genotypes} genotypes and {out:n_phenotypes} phenotypes, in the "
                 "ratio {out:ratio}, largest class first.",
    ),
    Cap(
        key="bio_cross_genotype_probability",
        name="Probability of an offspring genotype in a cross",
        purpose="The probability that an offspring of two parents has a stated genotype (monohybrid, dihybrid "
                "or more loci; independent assortment).",
        eq=eq("P = Π_{loci} k_{l} / 4, k_{l} = number of the 4 allele combinations at locus l that give the "
              "offspring's genotype"),
        conditions=["the same loci in the same order", "independent assortment", "at most 6 loci"],
        outputs=[("probability", "probability of the offspring genotype"),
                 ("fraction", "the same as a fraction")],
        question="Cross genotype probability: parent1 = Aa, parent2 = Aa, offspring = Aa",
        example=[("parent1", "Aa"), ("parent2", "Aa"), ("offspring", "Aa")],
        math=g("P", "=", big("∏", ("l", "=", "1"), "L"), frac(sub("k", "l"), "4")),
        cond_math=[None, None, g("L", "≤", "6")],
        short="The probability of the offspring genotype {in:offspring} is {out:probability}, which equals the "
              "fraction {out:fraction}.",
        standard="Each locus of the cross {in:parent1} × {in:parent2} is a Punnett square of four equally "
                 "likely allele combinations, and with independent assortment the loci multiply. At every "
                 "locus the share of the four combinations that give the genotype asked for is counted, and "
                 "the product over the loci is the probability that an offspring has the genotype "
                 "{in:offspring}: {out:probability}, or {out:fraction} as an exact fraction.",
    ),
    Cap(
        key="bio_recombination_fraction",
        name="Recombination fraction from a map distance",
        purpose="The recombination fraction between two loci a stated map distance apart, by the Haldane or "
                "Kosambi map function.",
        eq=eq("Haldane: r = (1/2)(1 - e^{-2d}); Kosambi: r = (1/2) tanh(2d); d = d_{cM} / 100"),
        conditions=["d >= 0", MAP_CONDITION],
        outputs=[("r", "recombination fraction")],
        question="Recombination fraction: d_cM = 50, map = haldane",
        example=[("d_cM", "50"), ("map", "haldane")],
        math=g("r", "=", fraction_from_morgans(), GAP, "d", "=", frac(sub("d", R("cM")), "100")),
        cond_math=[g("d", "≥", "0"), None],
        short="The recombination fraction is {out:r} for a map distance of {in:d_cM}.",
        standard="A map distance counts the expected crossovers between two loci; the recombination fraction "
                 "is the share of gametes in which the two loci are recombined, which never exceeds 1/2 however "
                 "far apart they are. The {in:map} map function turns {in:d_cM} centimorgans into a "
                 "recombination fraction of {out:r}: Haldane's function assumes that crossovers occur "
                 "independently of each other, Kosambi's allows for interference between nearby crossovers.",
    ),
]
