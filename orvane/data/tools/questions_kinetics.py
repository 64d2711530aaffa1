"""Question data of the Enzyme kinetics topic."""

from questions_records import Ask, Capability, Refused

S4 = [1, 2, 4, 8]
V4 = [5, 6.6666666667, 8, 8.8888888889]  # Vmax 10, Km 1
V4_SECOND = [6.6666666667, 10, 13.333333333, 16]  # Vmax 20, Km 2

KINETICS = [
    Capability(
        "bio_competitive_inhibition_fit",
        ["competitive", "inhibition", "inhibitor", "ki", "fit", "measured", "observed", "experiment",
         "assay", "estimate", "globally", "global", "kinetics", "enzyme", "mutant"],
        [
            Ask("Competitive inhibition fit",
                [("S", [1, 2, 4, 8, 1, 2, 4, 8]), ("I", [0, 0, 0, 0, 2, 2, 2, 2]),
                 ("v", [5, 6.66666666667, 8, 8.88888888889, 2.5, 4, 5.71428571429, 7.27272727273])],
                [{"v": [5, 6.66666666667, 8, 8.88888888889, 2.5, 4, 5.71428571429, 7.3]}]),
            Ask("Competitive inhibition fit",
                [("S", [1, 2, 4, 8, 1, 2, 4, 8]), ("I", [0, 0, 0, 0, 1, 1, 1, 1]),
                 ("v", [5, 6.6666666667, 8, 8.8888888889, 3.3333333333, 5, 6.6666666667, 8])],
                [{"v": [5, 6.6666666667, 8, 8.8888888889, 3.3333333333, 5, 6.6666666667, 8.1]}]),
        ],
        needs=["Fit a competitive inhibition model to my rates"],
        unrecognized=["Which drug is a competitive inhibitor of HIV protease?",
                      "How do I tell competitive from uncompetitive inhibition by eye?"],
    ),
    Capability(
        "bio_eadie_hofstee",
        ["eadie", "hofstee", "augustinsson", "plot", "linear", "velocity", "measured", "observed", "experiment", "assay",
         "estimate", "against", "versus", "plotted", "substrate", "velocities", "v/[s]", "kinetics", "enzyme", "linearisation", "linearization", "linearised", "linearized", "good", "line", "plotting", "mutant"],
        [
            Ask("Eadie-Hofstee plot", [("S", S4), ("v", V4)], [{"S": [1, 2, 4, 9]}, {"v": [5, 6.6666666667, 8, 9]}]),
            Ask("Eadie-Hofstee plot", [("S", S4), ("v", V4_SECOND)], [{"v": [6.6666666667, 10, 13.333333333, 17]}]),
        ],
        needs=["Make an Eadie-Hofstee plot of my enzyme data"],
        unrecognized=["Draw my Eadie-Hofstee plot in Excel",
                      "Why is the Eadie-Hofstee plot biased?"],
    ),
    Capability(
        "bio_hanes_woolf",
        ["hanes", "woolf", "plot", "linear", "substrate", "measured", "observed", "experiment", "assay",
         "estimate", "velocity", "velocities", "against", "versus", "plotted", "[s]/v", "kinetics", "enzyme", "linearisation", "linearization", "linearised", "linearized", "plotting", "linearise", "linearize", "mutant"],
        [
            Ask("Hanes-Woolf plot", [("S", S4), ("v", V4)], [{"S": [1, 2, 4, 9]}, {"v": [5, 6.6666666667, 8, 9]}]),
            Ask("Hanes-Woolf plot", [("S", S4), ("v", V4_SECOND)], [{"v": [6.6666666667, 10, 13.333333333, 17]}]),
        ],
        needs=["Hanes-Woolf plot of my kinetics"],
        unrecognized=["Who were Hanes and Woolf?",
                      "Print a Hanes-Woolf worksheet for my students"],
    ),
    Capability(
        "bio_hill_plot",
        ["hill", "plot", "cooperativity", "saturation", "coefficient", "log", "against", "versus", "plotted", "kinetics", "enzyme", "partial", "pressures", "binding", "oxygen", "haemoglobin", "hemoglobin", "myoglobin", "straight", "line", "receptor", "cooperative", "linear", "slope", "logit", "p50", "hb"],
        [
            Ask("Hill plot", [("S", S4), ("Y", [0.0588235294118, 0.2, 0.5, 0.8])],
                [{"Y": [0.0588235294118, 0.2, 0.5, 0.9]}, {"S": [1, 2, 4, 9]}]),
            Ask("Hill plot", [("S", S4), ("Y", [0.333333333333, 0.5, 0.666666666667, 0.8])],
                [{"Y": [0.333333333333, 0.5, 0.666666666667, 0.85]}]),
        ],
        needs=["Hill plot of haemoglobin oxygen binding"],
        unrecognized=["Why is haemoglobin cooperative?",
                      "Explain the Monod-Wyman-Changeux model"],
    ),
    Capability(
        "bio_hill_fit",
        ["hill", "fit", "sigmoidal", "cooperativity", "coefficient", "nonlinear", "rates", "v", "measured",
         "observed", "experiment", "assay", "estimate", "allosteric", "ligand", "binding", "kinetics", "enzyme", "curve", "regression", "versus", "receptor", "cooperative", "direct", "directly", "half-saturation", "p50", "mutant", "hb"],
        [
            Ask("Hill fit", [("S", [1, 2, 4, 8, 16]), ("v", [0.588235294118, 2, 5, 8, 9.41176470588])],
                [{"v": [0.588235294118, 2, 5, 8, 9.5]}]),
            Ask("Hill fit", [("S", [1, 2, 4, 8, 16]), ("v", [3.33333333333, 5, 6.66666666667, 8, 8.88888888889])],
                [{"v": [3.33333333333, 5, 6.66666666667, 8, 9]}]),
        ],
        needs=["Fit the Hill equation to my binding curve"],
        unrecognized=["Is my receptor cooperative in vivo?",
                      "Simulate an allosteric enzyme for a lecture"],
    ),
    Capability(
        "bio_lineweaver_burk",
        ["lineweaver", "burk", "double-reciprocal", "plot", "measured", "observed", "experiment", "assay",
         "estimate", "against", "versus", "plotted", "linear", "substrate", "velocity", "velocities", "1/v", "1/[s]", "kinetics", "enzyme", "linearisation", "linearization", "linearised", "linearized", "regression", "plotting", "mutant"],
        [
            Ask("Lineweaver-Burk plot", [("S", S4), ("v", V4)], [{"S": [1, 2, 4, 9]}, {"v": [5, 6.6666666667, 8, 9]}]),
            Ask("Lineweaver-Burk plot", [("S", S4), ("v", V4_SECOND)], [{"v": [6.6666666667, 10, 13.333333333, 17]}]),
        ],
        needs=["Lineweaver-Burk plot of my enzyme"],
        unrecognized=["Why do textbooks still teach Lineweaver-Burk plots?",
                      "Read Km off my hand-drawn double reciprocal plot"],
    ),
    Capability(
        "bio_michaelis_menten_fit",
        ["michaelis", "menten", "fit", "vmax", "km", "nonlinear", "equation", "substrate", "rates", "data",
         "measured", "observed", "experiment", "assay", "estimate", "kinetics", "enzyme", "direct", "directly", "regression", "curve", "hyperbola", "hyperbolic", "mutant", "briggs", "haldane", "point", "points", "mean", "means", "replicate", "replicates", "triplicate", "triplicates"],
        [
            Ask("Michaelis-Menten fit", [("S", S4), ("v", V4)], [{"S": [1, 2, 4, 9]}, {"v": [5, 6.6666666667, 8, 9]}]),
            Ask("Michaelis-Menten fit", [("S", S4), ("v", V4_SECOND)], [{"v": [6.6666666667, 10, 13.333333333, 17]}]),
        ],
        needs=["Fit Vmax and Km to my rates"],
        unrecognized=["What is the Km of hexokinase for glucose?",
                      "Which enzymes do not follow Michaelis-Menten kinetics?"],
    ),
    Capability(
        "bio_michaelis_menten_progress",
        ["progress", "curve", "integrated", "michaelis", "menten", "substrate", "product", "time", "kinetics", "enzyme", "made", "minute", "minutes", "min", "seconds", "equation", "concentration", "mutant", "left"],
        [
            Ask("Michaelis-Menten progress", [("S0", 10), ("Vmax", 1), ("Km", 2), ("t", 5)],
                [{"t": 4}, {"t": 8}, {"S0": 20}, {"Km": 3}, {"Vmax": 2}]),
            Ask("Michaelis-Menten progress", [("S0", 5), ("Vmax", 2), ("Km", 1), ("t", 3)],
                [{"t": 2}, {"S0": 8}]),
        ],
        needs=["How much substrate is left after 5 minutes?"],
        unrecognized=["How long does my enzyme stay active at room temperature?",
                      "Track my reaction live from the plate reader"],
    ),
    Capability(
        "bio_michaelis_menten_time",
        ["time", "conversion", "integrated", "michaelis", "menten", "fraction", "converted", "long",
         "until", "reach", "percent", "kinetics", "enzyme", "convert", "minute", "minutes", "min", "seconds", "equation", "mutant"],
        [
            Ask("Michaelis-Menten time", [("S0", 10), ("Vmax", 1), ("Km", 2), ("X", 0.5)],
                [{"X": 0.9}, {"X": 0.25}, {"S0": 20}, {"Km": 3}]),
            Ask("Michaelis-Menten time", [("S0", 5), ("Vmax", 2), ("Km", 1), ("X", 0.99)],
                [{"X": 0.5}, {"S0": 8}]),
        ],
        needs=["How long until half of the substrate is converted?"],
        invalid=[Refused("Michaelis-Menten time: S0 = 10, Vmax = 1, Km = 2, X = 1.5",
                         [("S0", 10), ("Vmax", 1), ("Km", 2), ("X", 1.5)])],
        unrecognized=["When will my reaction reach equilibrium?",
                      "How long should I incubate my restriction digest?"],
    ),
]
