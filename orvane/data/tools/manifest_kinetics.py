"""Manifest records of the Enzyme kinetics topic."""

from manifest_math import GAP, R, big, eq, frac, g, paren, sub, sup
from manifest_records import Cap

VMAX = sub("V", R("max"))
KM = sub("K", R("m"))
KI = sub("K", R("i"))
S0 = sub("S", "0")
LOG10 = sub(R("log"), "10")

MM_RATES = "S = [1, 2, 4, 8], v = [5, 6.6666666667, 8, 8.8888888889]"
MM_EXAMPLE = [("S", "1, 2, 4, 8"), ("v", "5, 6.6666666667, 8, 8.8888888889")]
LINEAR_CONDITIONS = ["Michaelis-Menten kinetics", "positive concentrations and rates"]
LINEAR_OUTPUTS = [("Vmax", "maximum rate (unit of v)"),
                  ("Km", "Michaelis constant (unit of S)"),
                  ("r2", "r^2 of the straight-line fit")]


def squares_sum(prediction):
    """min ∑ (v_i − prediction)²"""
    return [R("min"), big("∑", "i"), sup(paren(sub("v", "i"), "−", *prediction), "2")]


KINETICS = [
    Cap(
        key="bio_competitive_inhibition_fit",
        name="Competitive inhibition global fit",
        purpose="A global fit of the competitive inhibition rate law to rates measured at several substrate "
                "and inhibitor concentrations: the maximum rate Vmax, the Michaelis constant Km and the "
                "inhibition constant Ki.",
        eq=eq("v = Vmax S / (Km (1 + I/Ki) + S), least squares over all (S_{i}, I_{i}, v_{i})"),
        conditions=["competitive inhibition", "rates without and with inhibitor",
                    "at least 3 different S without inhibitor", "unweighted least squares"],
        outputs=[("Vmax", "maximum rate (unit of v)"), ("Km", "Michaelis constant (unit of S)"),
                 ("Ki", "inhibition constant (unit of I)")],
        question="Competitive inhibition fit: S = [1, 2, 4, 8, 1, 2, 4, 8], I = [0, 0, 0, 0, 2, 2, 2, 2], "
                 "v = [5, 6.66666666667, 8, 8.88888888889, 2.5, 4, 5.71428571429, 7.27272727273]",
        example=[("S", "1, 2, 4, 8, 1, 2, 4, 8"), ("I", "0, 0, 0, 0, 2, 2, 2, 2"),
                 ("v", "5, 6.66666666667, 8, 8.88888888889, 2.5, 4, 5.71428571429, 7.27272727273")],
        math=g("v", "=", frac((VMAX, "S"), (KM, paren("1", "+", frac("I", KI)), "+", "S")),
               GAP, *squares_sum(["v", paren(sub("S", "i"), ",", sub("I", "i"))])),
        short="The global fit gives Vmax = {out:Vmax}, Km = {out:Km} and an inhibition constant "
              "Ki = {out:Ki}.",
        standard="All the rates {in:v} are fitted together to the competitive inhibition law "
                 "v = Vmax S / (Km (1 + I/Ki) + S) by unweighted nonlinear least squares (Levenberg-Marquardt), "
                 "starting from a Michaelis-Menten fit of the rates measured without inhibitor. A competitive "
                 "inhibitor competes with the substrate for the free enzyme: it raises the apparent Michaelis "
                 "constant by the factor 1 + I/Ki and leaves the maximum rate unchanged. The best fit has "
                 "Vmax = {out:Vmax} (unit of v), Km = {out:Km} (unit of S) and Ki = {out:Ki} (unit of I); the "
                 "smaller Ki, the stronger the inhibitor.",
    ),
    Cap(
        key="bio_eadie_hofstee",
        name="Eadie-Hofstee fit of Michaelis-Menten data",
        purpose="Vmax and Km from the Eadie-Hofstee plot of v against v/S, a straight line with slope -Km and "
                "intercept Vmax, and the r^2 of the line.",
        eq=eq("v = Vmax - Km (v / S)"),
        conditions=LINEAR_CONDITIONS,
        outputs=LINEAR_OUTPUTS,
        question="Eadie-Hofstee plot: " + MM_RATES,
        example=MM_EXAMPLE,
        math=g("v", "=", VMAX, "−", KM, frac("v", "S")),
        short="The Eadie-Hofstee line gives Vmax = {out:Vmax} and Km = {out:Km}, with r^2 = {out:r2}.",
        standard="Plotting each rate v against v/S turns the Michaelis-Menten equation into the straight line "
                 "v = Vmax - Km (v/S). The least-squares line through the points of S = {in:S} and v = {in:v} "
                 "has the intercept Vmax = {out:Vmax} and the slope -Km, so Km = {out:Km}; r^2 = {out:r2} "
                 "tells how closely the points follow the line (1 for a perfect fit). Because v appears on "
                 "both axes, an error in a rate moves its point along both of them; a nonlinear fit of the "
                 "rates gives better estimates.",
    ),
    Cap(
        key="bio_hanes_woolf",
        name="Hanes-Woolf fit of Michaelis-Menten data",
        purpose="Vmax and Km from the Hanes-Woolf plot of S/v against S, a straight line with slope 1/Vmax and "
                "intercept Km/Vmax, and the r^2 of the line.",
        eq=eq("S / v = S / Vmax + Km / Vmax"),
        conditions=LINEAR_CONDITIONS,
        outputs=LINEAR_OUTPUTS,
        question="Hanes-Woolf plot: " + MM_RATES,
        example=MM_EXAMPLE,
        math=g(frac("S", "v"), "=", frac("1", VMAX), "S", "+", frac(KM, VMAX)),
        short="The Hanes-Woolf line gives Vmax = {out:Vmax} and Km = {out:Km}, with r^2 = {out:r2}.",
        standard="Multiplying the Lineweaver-Burk equation by S gives the Hanes-Woolf line "
                 "S/v = S/Vmax + Km/Vmax. The least-squares line through the points (S, S/v) of S = {in:S} "
                 "and v = {in:v} has the slope 1/Vmax and the intercept Km/Vmax, so Vmax = {out:Vmax} and "
                 "Km = {out:Km}; r^2 = {out:r2} measures how closely the points follow the line. Of the three "
                 "classic linear plots it distorts the errors of the rates the least.",
    ),
    Cap(
        key="bio_hill_plot",
        name="Hill coefficient from a Hill plot",
        purpose="The Hill coefficient n and the half-saturation constant K from a straight line through the "
                "Hill plot of log10(Y/(1-Y)) against log10 S, and the r^2 of the line.",
        eq=eq("log_{10}(Y / (1 - Y)) = n log_{10} S - n log_{10} K"),
        conditions=["0 < Y < 1", "positive concentrations"],
        outputs=[("n", "Hill coefficient"), ("K", "half-saturation concentration (unit of S)"),
                 ("r2", "r^2 of the straight-line fit")],
        question="Hill plot: S = [1, 2, 4, 8], Y = [0.0588235294118, 0.2, 0.5, 0.8]",
        example=[("S", "1, 2, 4, 8"), ("Y", "0.0588235294118, 0.2, 0.5, 0.8")],
        math=g(LOG10, frac("Y", ("1", "−", "Y")), "=", "n", LOG10, "S", "−", "n", LOG10, "K"),
        cond_math=[g("0", "<", "Y", "<", "1"), g("S", ">", "0")],
        short="The Hill plot gives a Hill coefficient n = {out:n} and a half-saturation constant "
              "K = {out:K} (r^2 = {out:r2}).",
        standard="For a ligand bound with Hill coefficient n, the fractional saturation Y satisfies "
                 "log10(Y/(1 - Y)) = n log10 S - n log10 K, a straight line against log10 S. The least-squares "
                 "line through the points of S = {in:S} and Y = {in:Y} has the slope n = {out:n} and crosses "
                 "zero at S = K = {out:K}, the concentration of half saturation; r^2 = {out:r2}. A Hill "
                 "coefficient above 1 indicates positive cooperativity, 1 independent binding sites, and below "
                 "1 negative cooperativity.",
    ),
    Cap(
        key="bio_hill_fit",
        name="Hill equation nonlinear least-squares fit",
        purpose="A nonlinear least-squares fit of the Hill equation v = Vmax S^n / (K^n + S^n) to rates or "
                "responses: the maximum Vmax, the half-saturation concentration K and the Hill coefficient n.",
        eq=eq("v = Vmax S^{n} / (K^{n} + S^{n}), least squares over all (S_{i}, v_{i})"),
        conditions=["at least 4 different concentrations", "0.05 < n < 20", "unweighted least squares"],
        outputs=[("Vmax", "maximum rate (unit of v)"), ("K", "half-saturation concentration (unit of S)"),
                 ("n", "Hill coefficient")],
        question="Hill fit: S = [1, 2, 4, 8, 16], v = [0.588235294118, 2, 5, 8, 9.41176470588]",
        example=[("S", "1, 2, 4, 8, 16"), ("v", "0.588235294118, 2, 5, 8, 9.41176470588")],
        math=g("v", "=", frac((VMAX, sup("S", "n")), (sup("K", "n"), "+", sup("S", "n"))),
               GAP, *squares_sum([frac((VMAX, sup(sub("S", "i"), "n")), (sup("K", "n"), "+",
                                                                          sup(sub("S", "i"), "n")))])),
        cond_math=[None, g("0.05", "<", "n", "<", "20"), None],
        short="The fitted Hill equation has Vmax = {out:Vmax}, K = {out:K} and Hill coefficient n = {out:n}.",
        standard="The Hill equation v = Vmax S^n / (K^n + S^n) is fitted to S = {in:S} and v = {in:v} by "
                 "unweighted nonlinear least squares (Levenberg-Marquardt), starting from a straight line "
                 "through the Hill plot of the data. The best fit approaches Vmax = {out:Vmax} at high S and "
                 "reaches half of it at S = K = {out:K}; its steepness is the Hill coefficient n = {out:n}. "
                 "Above 1 the curve is sigmoid, a sign of cooperative binding; at 1 it is the hyperbola of "
                 "Michaelis-Menten kinetics.",
    ),
    Cap(
        key="bio_lineweaver_burk",
        name="Lineweaver-Burk fit of Michaelis-Menten data",
        purpose="Vmax and Km from the Lineweaver-Burk (double-reciprocal) plot of 1/v against 1/S, a straight "
                "line with slope Km/Vmax and intercept 1/Vmax, and the r^2 of the line.",
        eq=eq("1 / v = (Km / Vmax)(1 / S) + 1 / Vmax"),
        conditions=LINEAR_CONDITIONS,
        outputs=LINEAR_OUTPUTS,
        question="Lineweaver-Burk plot: " + MM_RATES,
        example=MM_EXAMPLE,
        math=g(frac("1", "v"), "=", frac(KM, VMAX), frac("1", "S"), "+", frac("1", VMAX)),
        short="The double-reciprocal line gives Vmax = {out:Vmax} and Km = {out:Km}, with r^2 = {out:r2}.",
        standard="Taking reciprocals of the Michaelis-Menten equation gives the straight line "
                 "1/v = (Km/Vmax)(1/S) + 1/Vmax. The least-squares line through the points (1/S, 1/v) of "
                 "S = {in:S} and v = {in:v} has the intercept 1/Vmax and the slope Km/Vmax, so "
                 "Vmax = {out:Vmax} and Km = {out:Km}; r^2 = {out:r2} measures how closely the points follow "
                 "the line. The reciprocals magnify the errors of the slowest rates, so this plot is better for "
                 "showing data than for estimating the constants.",
    ),
    Cap(
        key="bio_michaelis_menten_fit",
        name="Michaelis-Menten nonlinear least-squares fit",
        purpose="A nonlinear least-squares fit of the Michaelis-Menten equation v = Vmax S / (Km + S) to "
                "initial rates: the maximum rate Vmax and the Michaelis constant Km.",
        eq=eq("v = Vmax S / (Km + S), minimise Σ (v_{i} - Vmax S_{i} / (Km + S_{i}))^{2}"),
        conditions=["Michaelis-Menten kinetics", "at least 3 different substrate concentrations",
                    "unweighted least squares"],
        outputs=[("Vmax", "maximum rate (unit of v)"), ("Km", "Michaelis constant (unit of S)")],
        question="Michaelis-Menten fit: " + MM_RATES,
        example=MM_EXAMPLE,
        math=g("v", "=", frac((VMAX, "S"), (KM, "+", "S")),
               GAP, *squares_sum([frac((VMAX, sub("S", "i")), (KM, "+", sub("S", "i")))])),
        short="The best-fitting Michaelis-Menten curve has Vmax = {out:Vmax} and Km = {out:Km}.",
        standard="The Michaelis-Menten equation v = Vmax S / (Km + S) is fitted directly to the rates "
                 "v = {in:v} at S = {in:S}, minimising the sum of the squared differences between measured "
                 "and predicted rates. For any trial Km the best Vmax follows in closed form, so the search "
                 "runs over Km alone: a grid from far below to far above the measured concentrations, refined "
                 "by bisection where the fit is best. The fitted rate approaches Vmax = {out:Vmax} at "
                 "saturating substrate and is half of it at S = Km = {out:Km}.",
    ),
    Cap(
        key="bio_michaelis_menten_progress",
        name="Substrate remaining in a Michaelis-Menten reaction",
        purpose="The substrate remaining and the product formed after a time t in an irreversible "
                "Michaelis-Menten reaction, from the integrated rate law.",
        eq=eq("Km ln(S_{0} / S) + (S_{0} - S) = Vmax t, P = S_{0} - S"),
        conditions=["irreversible reaction, no product inhibition", "constant enzyme", "Vmax t / Km <= 600"],
        outputs=[("S", "substrate remaining at time t"), ("P", "product formed by time t")],
        question="Michaelis-Menten progress: S0 = 10, Vmax = 1, Km = 2, t = 5",
        example=[("S0", "10"), ("Vmax", "1"), ("Km", "2"), ("t", "5")],
        math=g(KM, R("ln"), frac(S0, "S"), "+", paren(S0, "−", "S"), "=", VMAX, "t",
               GAP, "P", "=", S0, "−", "S"),
        cond_math=[None, None, g(frac((VMAX, "t"), KM), "≤", "600")],
        short="After the time t = {in:t}, the substrate left is S = {out:S} and the product formed is "
              "P = {out:P}.",
        standard="Integrating the Michaelis-Menten rate law for an irreversible reaction with constant enzyme "
                 "gives Km ln(S0/S) + (S0 - S) = Vmax t. The equation has no closed-form solution for S, so S "
                 "is found by bisection: on the product P while at most half of the substrate is converted, "
                 "and on ln S beyond that, which keeps its full precision when very little substrate is left. "
                 "From S0 = {in:S0} with Vmax = {in:Vmax} and Km = {in:Km}, after t = {in:t} the substrate left "
                 "is S = {out:S} and the product formed is P = {out:P}, in the concentration unit of S0.",
    ),
    Cap(
        key="bio_michaelis_menten_time",
        name="Time to reach a conversion in a Michaelis-Menten reaction",
        purpose="The time needed to convert a stated fraction X of the substrate in an irreversible "
                "Michaelis-Menten reaction, from the integrated rate law.",
        eq=eq("t = (Km ln(1 / (1 - X)) + S_{0} X) / Vmax"),
        conditions=["irreversible reaction, no product inhibition", "constant enzyme", "0 < X < 1"],
        outputs=[("t", "time to convert the fraction X")],
        question="Michaelis-Menten time: S0 = 10, Vmax = 1, Km = 2, X = 0.5",
        example=[("S0", "10"), ("Vmax", "1"), ("Km", "2"), ("X", "0.5")],
        math=g("t", "=", frac((KM, R("ln"), frac("1", ("1", "−", "X")), "+", S0, "X"), VMAX)),
        cond_math=[None, None, g("0", "<", "X", "<", "1")],
        short="Converting a fraction {in:X} of the substrate takes a time t = {out:t}.",
        standard="With constant enzyme and no product inhibition, the integrated Michaelis-Menten law gives "
                 "the time to convert a fraction X of the substrate in closed form: "
                 "t = (Km ln(1/(1 - X)) + S0 X) / Vmax. The logarithmic term is the slow, first-order part of "
                 "the reaction at low substrate and the linear term the part run at nearly Vmax while the "
                 "enzyme is saturated. From S0 = {in:S0} with Vmax = {in:Vmax} and Km = {in:Km}, converting "
                 "{in:X} of the substrate takes {out:t}, in the time unit of Vmax.",
    ),
]
