"""Question data of the Population biology, Systems biology and Microbial
growth topics."""

from questions_records import Ask, Capability, Refused

MODELS = [
    Capability(
        "bio_leslie_growth_rate",
        ["leslie", "matrix", "growth", "rate", "doubling", "time", "lambda", "eigenvalue", "age",
         "structured", "classes", "long-term", "asymptotic", "finite", "individuals", "individual", "specific", "grow", "grows", "growing", "decline", "declines", "declining", "intrinsic"],
        [
            Ask("Leslie growth rate", [("F", [0, 2]), ("S", [0.5])], [{"F": [0, 3]}, {"S": [0.8]}]),
            Ask("Leslie growth rate", [("F", [0, 1.5, 1]), ("S", [0.5, 0.8])],
                [{"F": [0, 1.5, 2]}, {"S": [0.5, 0.6]}]),
        ],
        needs=["Growth rate of my age-structured population"],
        invalid=[Refused("Leslie growth rate: F = [0, 2], S = [0.5, 0.3]", [("F", "0, 2"), ("S", "0.5, 0.3")])],
        unrecognized=["Will the world population reach ten billion?",
                      "How fast do rabbits breed in Australia?"],
    ),
    Capability(
        "bio_leslie_projection",
        ["leslie", "projection", "age", "classes", "population", "future", "starting", "project", "years", "numbers", "time", "individuals", "individual", "size", "total", "animals", "end", "specific"],
        [
            Ask("Leslie projection", [("F", [0, 1.5, 1]), ("S", [0.5, 0.8]), ("n0", [100, 50, 20]), ("t", 1)],
                [{"n0": [100, 50, 30]}, {"n0": [200, 50, 20]}]),
            Ask("Leslie projection", [("F", [0, 2]), ("S", [0.5]), ("n0", [10, 0]), ("t", 2)],
                [{"n0": [20, 0]}, {"S": [0.4]}]),
        ],
        needs=["Project my population ten years ahead"],
        unrecognized=["How many people will live in India in 2050?",
                      "Plan the harvest quota of my fishery"],
    ),
    Capability(
        "bio_flux_balance_analysis",
        ["flux", "balance", "analysis", "fba", "stoichiometric", "linear", "programming", "metabolic", "toy", "network", "maximise", "maximize", "optimise", "optimize", "biomass", "lp", "maximal", "maximum", "max", "optimum", "optimal", "steady", "state"],
        [
            Ask("Flux balance analysis",
                [("S", [[1, -1, 0, 0], [0, 1, -1, -1]]), ("lb", [0, 0, 0, 0]), ("ub", [10, 8, 100, 3]),
                 ("c", [0, 0, 1, 0])],
                [{"ub": [10, 6, 100, 3]}, {"c": [0, 0, 1, 1]}]),
            Ask("Flux balance analysis",
                [("S", [[1, -1, -1]]), ("lb", [0, 0, 0]), ("ub", [10, 100, 100]), ("c", [0, 1, 2])],
                [{"ub": [5, 100, 100]}, {"c": [0, 1, 1]}]),
        ],
        needs=["Maximise the biomass flux of my network"],
        unrecognized=["Download the genome-scale model of E. coli",
                      "Which genes should I knock out to make more ethanol?"],
    ),
    Capability(
        "bio_chemostat_steady_state",
        ["chemostat", "steady", "state", "monod", "growth", "doubling", "time", "dilution", "continuous",
         "culture", "residual", "glucose", "cell", "density"],
        [
            Ask("Chemostat steady state", [("mu_max", 1), ("Ks", 1), ("Y", 0.5), ("D", 0.5), ("S0", 10)],
                [{"S0": 20}, {"S0": 5}]),
            Ask("Chemostat steady state", [("mu_max", 0.6), ("Ks", 0.2), ("Y", 0.4), ("D", 0.3), ("S0", 5)],
                [{"D": 0.2}, {"S0": 10}, {"Y": 0.5}, {"mu_max": 0.8}, {"Ks": 0.1}]),
            Ask("Chemostat steady state (Monod kinetics)",
                [("mu_max", 0.6), ("Ks", 0.2), ("Y", 0.4), ("D", 0.3), ("S0", 5)],
                [{"D": 0.2}, {"S0": 10}, {"Y": 0.5}, {"mu_max": 0.8}, {"Ks": 0.1}]),
        ],
        needs=["Steady state of my chemostat"],
        invalid=[Refused("Chemostat steady state: mu_max = 1, Ks = 1, Y = 0.5, D = 0.95, S0 = 10",
                         [("mu_max", 1), ("Ks", 1), ("Y", 0.5), ("D", 0.95), ("S0", 10)])],
        unrecognized=["How do I sterilise my bioreactor?",
                      "Which medium should I use to grow yeast?"],
    ),
]
