// The allele-frequency trajectories: haploid selection over a family of
// selection coefficients and a recessive lethal from three start
// frequencies, every point the model's answer at one generation count.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figkit/sweep_heatmap.h"
#include "figures/popgen_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using figkit::Point;
using qo::format_sig;

// m counts k G / m rounded half away from zero, G = max(t, m); a t that is
// not a number gives G = m.
std::vector<double> generation_counts(double t, int m) {
    // The NaN test has to come first: std::max returns its first argument when the comparison is
    // false, so a NaN t would pass through it into every count.
    const double g = std::isnan(t) ? m : std::max(t, static_cast<double>(m));
    std::vector<double> counts;
    // Because g is at least m, neighbouring counts lie at least 1 apart and stay distinct after
    // rounding. With t = 10 and m = 40 the counts are simply 1 to 40; with t = 100 they go up by
    // 2.5 and round to 3, 5, 8, 10 and so on up to 100.
    for (int k = 1; k <= m; ++k) counts.push_back(std::round(k * g / m));
    return counts;
}

// The start point, then one point per count whose run gives the output.
std::vector<Point> trajectory(qo::FigureRequest& request, const qo::ExtraInput& varied, double start,
                              const std::vector<double>& counts, std::string_view output) {
    // The point at generation 0 is the start frequency itself, not a model run, so the list holds
    // at least one point even when every run fails.
    std::vector<Point> points{{0, start}};
    for (double g : counts) {
        // Each run replaces two inputs together, the one that tells the curves apart and t.
        const qo::ExtraInput extras[] = {varied, whole_extra("t", g)};
        const std::optional<qo::SolveResult> run = qo::solve_varied(request, extras);
        // A failed run, or one without the output, loses only its own point; the later counts are
        // still tried.
        if (!run) continue;
        if (const std::optional<double> value = qo::result_number(*run, output)) points.push_back({g, *value});
    }
    return points;
}

std::string joined_sig(const std::vector<double>& values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : ", ") + format_sig(v, 4);
    return text;
}

}  // namespace

// Gives no figure unless p0, s, t and the answer p_t can all be read. The curves differ only in s,
// so they share the start p0 and the same counts.
std::optional<qo::Figure> haploid_selection_figure(qo::FigureRequest& request) {
    const std::optional<double> p0 = si_value(request.solved, "p0");
    const std::optional<double> s = si_value(request.solved, "s");
    if (!p0 || !s) return std::nullopt;
    const std::optional<double> t = input_number(request, "t");
    const std::optional<double> p_t = qo::result_number(request.solved, "p_t");
    if (!t || !p_t) return std::nullopt;

    constexpr double base[] = {0.25, 0.5, 1, 2};
    const std::vector<double> curve_set = figkit::grid_with_value(base, *s);
    const std::vector<double> counts = generation_counts(*t, 40);
    // The last count is the right end of the axis and is at least 40, so a short request such as t
    // = 10 is marked inside a plot that runs on to 40 generations.
    const double g = counts.back();
    figkit::PlotFrame frame = figkit::plot_frame(0, g, 0, 1, false, false, false, false, "generations t",
                                                 "frequency of A",
                                                 "p0 = " + format_sig(*p0, 4) + ", s = " + format_sig(*s, 4));
    constexpr const char* other_classes[] = {"qop-c2", "qop-c3", "qop-c4"};
    for (std::size_t i = 0; i < curve_set.size(); ++i) {
        const double s_i = curve_set[i];
        const std::vector<Point> points = trajectory(request, number_extra("s", s_i), *p0, counts, "p_t");
        // The given curve is found by its value, not by its position in the grid, and the small
        // tolerance allows for rounding.
        const bool given = std::fabs(s_i - *s) < 1e-12;
        // The index i counts the given curve too, so that curve uses up a turn in the cycle of
        // classes. Indices 0 and 3 both map to qop-c2, so two curves can share a class and are
        // then told apart by their labels.
        frame.curve(points, given ? "qop-c" : other_classes[i % 3],
                    "s = " + format_sig(s_i, 4) + (given ? " (given)" : ""), false);
    }
    // The mark uses the solved request's own t and p_t, so it does not depend on t being one of
    // the sampled counts or on that sample's run succeeding.
    frame.mark_answer(*t, *p_t, "t = " + number_text(*t, 6) + ", p = " + format_sig(*p_t, 4));
    const std::string caption =
        "Spread of a favoured allele under haploid selection from p0 = " + format_sig(*p0, 4) +
        " for selection coefficients " + joined_sig(curve_set) + " (the given s = " + format_sig(*s, 4) +
        " among them): each curve is p_t the model returns at 40 times up to " + number_text(g, 6) +
        " generations (the start p0 drawn at t = 0). Marked: the inputs given, t = " + number_text(*t, 6) +
        ", p = " + format_sig(*p_t, 4) + ".";
    return qo::make_figure(request, "trajectory", "Haploid selection: allele frequency over generations", caption,
                           frame.finish(), 340);
}

// Here the start frequency is the varied input, so each curve passes its own q0 both to the model
// and as its drawn first point.
std::optional<qo::Figure> recessive_lethal_figure(qo::FigureRequest& request) {
    const std::optional<double> q0 = si_value(request.solved, "q0");
    if (!q0) return std::nullopt;
    const std::optional<double> t = input_number(request, "t");
    const std::optional<double> q_t = qo::result_number(request.solved, "q_t");
    if (!t || !q_t) return std::nullopt;

    // The given q0 must stay first: the loop below gives index 0 the main class and the "(given)"
    // label. A fixed value equal to q0 is left out, so q0 = 0.2 gives 0.2 and 0.05. At most three
    // curves result, which is as many as the classes array holds.
    std::vector<double> curve_set{*q0};
    for (double other : {0.2, 0.05})
        if (std::fabs(other - *q0) > 1e-9) curve_set.push_back(other);
    // With t up to 60 this samples every generation from 1 to 60; a larger t spreads the 60
    // samples evenly up to t.
    const std::vector<double> counts = generation_counts(*t, 60);
    const double g = counts.back();
    // The frequency of a recessive lethal falls from its start, so the largest start value bounds
    // all the curves. For q0 = 0.01 the top is 0.2, from the fixed curve.
    const double top = std::max(0.0, *std::ranges::max_element(curve_set));
    figkit::PlotFrame frame = figkit::plot_frame(0, g, 0, top, false, false, false, true, "generations t",
                                                 "frequency of the lethal allele q", "q0 = " + format_sig(*q0, 4));
    constexpr const char* classes[] = {"qop-c", "qop-c2", "qop-c3"};
    for (std::size_t i = 0; i < curve_set.size(); ++i) {
        const std::vector<Point> points =
            trajectory(request, number_extra("q0", curve_set[i]), curve_set[i], counts, "q_t");
        frame.curve(points, classes[i], "q0 = " + format_sig(curve_set[i], 4) + (i == 0 ? " (given)" : ""), false);
    }
    frame.mark_answer(*t, *q_t, "t = " + number_text(*t, 6) + ", q = " + format_sig(*q_t, 4));
    const std::string caption =
        "Decline of a recessive lethal allele, whose homozygotes die before breeding, from q0 = " +
        joined_sig(curve_set) + ": each curve is q_t the model returns for t = 1 to " + number_text(g, 6) +
        " (q0 drawn at t = 0). Rare alleles hide in heterozygotes and fall ever more slowly. Marked: the inputs "
        "given, q0 = " +
        format_sig(*q0, 4) + ", t = " + number_text(*t, 6) + ", q_t = " + format_sig(*q_t, 4) + ".";
    return qo::make_figure(request, "trajectory", "Recessive lethal allele: frequency over generations", caption,
                           frame.finish(), 340);
}

}  // namespace orvane::figures
