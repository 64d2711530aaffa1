"""Manifest records of the Population biology, Systems biology and Microbial
growth topics."""

from manifest_math import (GAP, THIN, K, R, T, big, delim, eq, frac, g, matrix, paren, sub, sup)
from manifest_records import Cap

LESLIE_RATES = "fecundities >= 0, survival in (0, 1]"
REPRODUCES = "at least one age class reproduces"


def leslie_rates_condition():
    return g(sub("F", "i"), "≥", "0", ",", THIN, sub("S", "i"), "∈", delim("(", "]", "0", ",", "1"))


def leslie_matrix():
    return matrix([
        [sub("F", "0"), sub("F", "1"), R("⋯"), sub("F", ("k", "−", "1"))],
        [sub("S", "0"), "0", R("⋯"), "0"],
        [R("⋮"), R("⋱"), R("⋱"), R("⋮")],
        ["0", R("⋯"), sub("S", ("k", "−", "2")), "0"],
    ])


MU_MAX = sub("μ", R("max"))
KS = sub("K", R("s"))
S0 = sub("S", "0")
LAMBDA1 = sub("λ", "1")

POPULATION_BIOLOGY = [
    Cap(
        key="bio_leslie_growth_rate",
        name="Leslie matrix growth rate and stable age distribution",
        purpose="The dominant eigenvalue of a Leslie matrix (the growth factor per time step), the intrinsic "
                "rate of increase, the net reproductive rate and the stable age distribution.",
        eq=eq("Σ_{i} F_{i} l_{i} λ^{-(i+1)} = 1 (Euler-Lotka), l_{0} = 1, l_{i+1} = l_{i} S_{i}; r = ln λ_{1}; "
              "R_{0} = Σ F_{i} l_{i}; stable w_{i} ∝ l_{i} λ_{1}^{-i}"),
        conditions=[LESLIE_RATES, REPRODUCES],
        outputs=[("lambda1", "dominant eigenvalue (growth factor per step)"), ("r", "intrinsic rate ln(lambda)"),
                 ("R0", "net reproductive rate (expected offspring per newborn)"),
                 ("stable", "stable age distribution (fractions summing to 1)")],
        question="Leslie growth rate: F = [0, 2], S = [0.5]",
        example=[("F", "0, 2"), ("S", "0.5")],
        math=g(big("∑", ("i", "=", "0"), ("k", "−", "1")), sub("F", "i"), sub("l", "i"),
               sup("λ", ("−", paren("i", "+", "1"))), "=", "1", ",", THIN,
               sub("l", "0"), "=", "1", ",", THIN, sub("l", ("i", "+", "1")), "=", sub("l", "i"), sub("S", "i"),
               GAP, "r", "=", R("ln"), LAMBDA1,
               GAP, sub("R", "0"), "=", big("∑", "i"), sub("F", "i"), sub("l", "i"),
               GAP, sub("w", "i"), "∝", sub("l", "i"), sup(LAMBDA1, ("−", "i"))),
        cond_math=[leslie_rates_condition(), None],
        short="The population changes by a factor {out:lambda1} per time step (r = {out:r}), with a net "
              "reproductive rate of {out:R0}.",
        standard="The Leslie matrix built from the fecundities {in:F} and the survival probabilities {in:S} "
                 "projects an age-structured population one time step ahead. Its dominant eigenvalue "
                 "λ1 = {out:lambda1} is the factor by which the population changes per step in the long run; "
                 "it is the root of the Euler-Lotka equation Σ F_i l_i λ^-(i+1) = 1, where l_i is the "
                 "probability of surviving to age class i. The intrinsic rate of increase is "
                 "r = ln λ1 = {out:r}, and the net reproductive rate R0 = Σ F_i l_i = {out:R0} is the expected "
                 "number of offspring of a newborn: the population grows when R0 > 1 and declines when R0 < 1. "
                 "The stable age distribution, the proportions that keep their shape while the whole "
                 "population changes by the factor λ1 each step, is {out:stable}.",
    ),
    Cap(
        key="bio_leslie_projection",
        name="Leslie matrix population projection",
        purpose="The numbers in each age class, and their total, after t time steps of a Leslie matrix "
                "projection n(t+1) = L n(t).",
        eq=eq("n(t+1) = L n(t), L: fecundities F in the first row, survivals S below the diagonal"),
        conditions=[LESLIE_RATES, REPRODUCES, "t <= 500"],
        outputs=[("n_t", "number in each age class after t steps"), ("total", "total population after t steps")],
        question="Leslie projection: F = [0, 1.5, 1], S = [0.5, 0.8], n0 = [100, 50, 20], t = 1",
        example=[("F", "0, 1.5, 1"), ("S", "0.5, 0.8"), ("n0", "100, 50, 20"), ("t", "1")],
        math=g(K("n"), paren("t", "+", "1"), "=", K("L"), K("n"), paren("t"), GAP, K("L"), "=", leslie_matrix()),
        cond_math=[leslie_rates_condition(), None, g("t", "≤", "500")],
        short="After t = {in:t} time steps the population numbers {out:total} in total, distributed over the "
              "age classes as {out:n_t}.",
        standard="The Leslie matrix holds the fecundities {in:F} in its first row, which give the newborns of "
                 "the next step, and the survival probabilities {in:S} just below its diagonal, which move the "
                 "survivors of each class to the next. Multiplying the starting numbers {in:n0} by the matrix "
                 "once per time step, for t = {in:t} steps, gives the numbers in each age class, {out:n_t}, a "
                 "total of {out:total}. Individuals of the last age class do not survive into a further step.",
    ),
]

SYSTEMS_BIOLOGY = [
    Cap(
        key="bio_flux_balance_analysis",
        name="Flux balance analysis (optimal objective)",
        purpose="The optimal value of a linear objective over the steady-state flux distributions of a "
                "metabolic network within bounds on every flux (flux balance analysis), solved exactly.",
        eq=eq("maximise c · v subject to S v = 0 and lb <= v <= ub"),
        conditions=["steady state S v = 0", "finite bounds lb <= ub", "a feasible flux distribution exists"],
        outputs=[("objective", "optimal objective value")],
        question="Flux balance analysis: S = [[1, -1, 0, 0], [0, 1, -1, -1]], lb = [0, 0, 0, 0], "
                 "ub = [10, 8, 100, 3], c = [0, 0, 1, 0]",
        example=[("S", "1 -1 0 0; 0 1 -1 -1"), ("lb", "0, 0, 0, 0"), ("ub", "10, 8, 100, 3"), ("c", "0, 0, 1, 0")],
        math=g(R("objective"), "=", big("max", K("v")), K("c"), "·", K("v"),
               GAP, T("subject to "), K("S"), K("v"), "=", K("0"), ",", THIN,
               sub(K("v"), R("lb")), "≤", K("v"), "≤", sub(K("v"), R("ub"))),
        cond_math=[g(K("S"), K("v"), "=", K("0")), g(sub(K("v"), R("lb")), "≤", sub(K("v"), R("ub"))), None],
        short="The optimal value of the objective is {out:objective}.",
        standard="Flux balance analysis takes the metabolic network with stoichiometric matrix {in:S} (one row "
                 "per metabolite, one column per reaction) to be at steady state, where the production and "
                 "consumption of every metabolite cancel: S v = 0. With lower bounds {in:lb} and upper bounds "
                 "{in:ub} on the reaction fluxes, it finds the flux distribution v that maximises the "
                 "objective c · v with c = {in:c}, such as a biomass or product flux. The linear programme is "
                 "solved exactly in rational arithmetic; the best achievable objective is {out:objective}, "
                 "which several flux distributions may share.",
    ),
]

MICROBIAL_GROWTH = [
    Cap(
        key="bio_chemostat_steady_state",
        name="Chemostat steady state (Monod kinetics)",
        purpose="The steady-state substrate and biomass concentrations of a chemostat whose culture grows with "
                "Monod kinetics.",
        eq=eq("μ(S) = μ_{max} S / (K_{s} + S) = D ⇒ S = K_{s} D / (μ_{max} - D), X = Y (S_{0} - S)"),
        conditions=["positive parameters", "D < mu_max", "no washout: S < S0"],
        outputs=[("S", "steady-state substrate concentration"), ("X", "steady-state biomass concentration")],
        question="Chemostat steady state: mu_max = 1, Ks = 1, Y = 0.5, D = 0.5, S0 = 10",
        example=[("mu_max", "1"), ("Ks", "1"), ("Y", "0.5"), ("D", "0.5"), ("S0", "10")],
        math=g("μ", paren("S"), "=", frac((MU_MAX, "S"), (KS, "+", "S")), "=", "D",
               GAP, "S", "=", frac((KS, "D"), (MU_MAX, "−", "D")),
               GAP, "X", "=", "Y", paren(S0, "−", "S")),
        cond_math=[g(MU_MAX, ",", KS, ",", "Y", ",", "D", ",", S0, ">", "0"), g("D", "<", MU_MAX),
                   g(T("no washout: "), "S", "<", S0)],
        short="At steady state the substrate concentration is {out:S} and the biomass concentration is {out:X}.",
        standard="A chemostat is fed with medium of substrate concentration S0 = {in:S0}, and culture flows "
                 "out at the dilution rate D = {in:D}. At steady state the specific growth rate, which follows Monod "
                 "kinetics μ(S) = μmax S/(Ks + S) with μmax = {in:mu_max} and Ks = {in:Ks}, equals the "
                 "dilution rate. This fixes the substrate concentration S = Ks D/(μmax - D) = {out:S}, which "
                 "does not depend on the feed, and the biomass turns the remaining substrate into cells with "
                 "the yield Y = {in:Y}: X = Y (S0 - S) = {out:X}. A dilution rate close to μmax would raise S "
                 "to the feed concentration and wash the culture out.",
    ),
]
