// The Leslie projection figures: the population by age class over twelve
// steps as stacked bars, and the totals from three starts converging to one
// growth rate on a logarithmic axis; every step a run of the model.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "figkit/point_lists.h"
#include "figures/abundance_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

using figkit::Point;
using qo::format_sig;

// Projects an age-structured population forward by asking the model for each step separately and
// draws the answers in two ways. The stacked bars need the full class vector of every step, so one
// failed step cancels that figure. The convergence plot needs only totals and simply leaves out a
// step that fails. Both read the same three lists, share the class limit below, and ask a second
// capability for the growth rate, which is optional and affects only the texts.
constexpr std::size_t most_classes = 8;
// leslie_figure also has this number in literal form, in the axis end 12.6, the texts with t = 12
// and the marked point, so these must change with it.
constexpr int path_steps = 12;
constexpr int convergence_steps = 20;

struct LeslieInputs {
    std::vector<double> f, s, n0;
};

std::optional<LeslieInputs> leslie_inputs(const qo::FigureRequest& request) {
    std::optional<std::vector<double>> f = qo::read_number_list_input(request, "F");
    if (!f) return std::nullopt;
    std::optional<std::vector<double>> s = qo::read_number_list_input(request, "S");
    if (!s) return std::nullopt;
    std::optional<std::vector<double>> n0 = qo::read_number_list_input(request, "n0");
    if (!n0) return std::nullopt;
    return LeslieInputs{std::move(*f), std::move(*s), std::move(*n0)};
}

// Wraps the values as a JSON input, the form in which lists are handed to a model run here.
qo::ExtraInput list_extra(std::string name, std::span<const double> values) {
    return {std::move(name), qo::InputValue::Json{figkit::floats_to_json(values)}};
}

// lambda1 of the growth-rate capability for F and S; none when refused.
std::optional<double> growth_rate(qo::FigureRequest& request, const LeslieInputs& in) {
    // Only F and S are passed, as the dominant growth rate of a Leslie matrix does not depend on
    // the starting population.
    const qo::ExtraInput extras[] = {list_extra("F", in.f), list_extra("S", in.s)};
    const std::optional<qo::SolveResult> run = qo::solve_capability(request, "bio_leslie_growth_rate", extras);
    return run ? qo::result_number(*run, "lambda1") : std::nullopt;
}

double sum_of(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

}  // namespace

std::optional<qo::Figure> leslie_figure(qo::FigureRequest& request) {
    const std::optional<LeslieInputs> in = leslie_inputs(request);
    if (!in || in->n0.size() > most_classes) return std::nullopt;

    // The start vector is entry 0, so the index in path equals the step t and the finished path
    // has 13 entries.
    std::vector<std::vector<double>> path{in->n0};
    for (int t = 1; t <= path_steps; ++t) {
        const qo::ExtraInput step = whole_extra("t", t);
        const std::optional<qo::SolveResult> run = qo::solve_varied(request, {&step, 1});
        if (!run) return std::nullopt;
        std::optional<std::vector<double>> n_t = qo::result_number_list(run->values, "n_t");
        // Each step must have as many classes as the start, because the bars and the legend treat
        // index i as the same age class throughout.
        if (!n_t || n_t->size() != in->n0.size()) return std::nullopt;
        path.push_back(std::move(*n_t));
    }
    // A missing rate is no reason to stop: the caption just drops its note.
    const std::optional<double> rate = growth_rate(request, *in);

    std::vector<double> totals;
    for (const std::vector<double>& v : path) totals.push_back(sum_of(v));
    const double top = std::max(0.0, *std::ranges::max_element(totals));
    const std::string last_total = format_sig(totals.back(), 4);
    // The margin of 0.6 on either side leaves room for the bars centred on steps 0 and 12.
    figkit::PlotFrame frame = figkit::plot_frame(-0.6, 12.6, 0, top, false, false, false, true, "step t",
                                                 "population by age class", "t = 12: total " + last_total);
    constexpr const char* classes[] = {"qop-b", "qop-b2", "qop-b3", "qop-b4"};
    for (std::size_t t = 0; t < path.size(); ++t) {
        double below = 0;
        for (std::size_t i = 0; i < path[t].size(); ++i) {
            // Each class starts where the previous one ended: sizes 10, 5 and 3 become segments 0
            // to 10, 10 to 15 and 15 to 18, so the top of the bar is the total.
            const double above = below + path[t][i];
            frame.bar(static_cast<double>(t), below, above, 22, classes[i % 4]);
            below = above;
        }
    }
    const Point last{12, totals.back()};
    frame.markers({&last, 1}, "qop-m", 5);
    std::vector<figkit::LegendEntry> legend;
    // Classes beyond the fourth reuse the colours through i % 4, so the legend stops at four
    // entries and the fifth class looks like the first.
    for (std::size_t i = 0; i < std::min<std::size_t>(in->n0.size(), 4); ++i)
        legend.push_back({classes[i], "class " + std::to_string(i + 1)});
    const std::string body = frame.finish() + figkit::box_legend_row(legend);

    const std::string caption =
        "Leslie-matrix projection of an age-structured population (fecundities F = " +
        figkit::number_list_text(in->f) + ", survival S = " + figkit::number_list_text(in->s) +
        ", start n0 = " + figkit::number_list_text(in->n0) +
        "): each bar is the population the model returns at that step, split by age class" +
        (rate ? figkit::growth_rate_note(*rate) : "") + "; at t = 12 the classes are " +
        figkit::number_list_text(path.back()) + ". Marked: total = " + last_total + ".";
    return qo::make_figure(request, "population", "Age-structured population growth (Leslie matrix)", caption, body,
                           340);
}

std::optional<qo::Figure> leslie_convergence_figure(qo::FigureRequest& request) {
    const std::optional<LeslieInputs> in = leslie_inputs(request);
    // With a single class the three starts would be the same vector, so at least two are required.
    if (!in || in->n0.size() < 2 || in->n0.size() > most_classes) return std::nullopt;

    const double total = sum_of(in->n0);
    // All starts hold the same number of individuals, placed differently: n0 = {10, 20, 30} gives
    // {60, 0, 0} for newborn and {0, 0, 60} for oldest. The curves thus leave from one point.
    std::vector<double> newborn(in->n0.size(), 0.0);
    newborn.front() = total;
    std::vector<double> oldest(in->n0.size(), 0.0);
    oldest.back() = total;
    const std::vector<double>* starts[] = {&in->n0, &newborn, &oldest};
    constexpr const char* labels[] = {"given n0", "all newborn", "all in the oldest class"};

    std::vector<std::vector<Point>> trajectories;
    std::vector<double> all_totals;
    for (const std::vector<double>* start : starts) {
        // Step 0 is the known total and needs no run. The reference stays valid because
        // trajectories grows again only in the next pass of the outer loop.
        std::vector<Point>& points = trajectories.emplace_back(1, Point{0, total});
        for (int t = 1; t <= convergence_steps; ++t) {
            const qo::ExtraInput extras[] = {list_extra("n0", *start), whole_extra("t", t)};
            const std::optional<qo::SolveResult> run = qo::solve_varied(request, extras);
            const std::optional<double> step_total = run ? qo::result_number(*run, "total") : std::nullopt;
            // A total of zero or less has no place on a logarithmic axis. It is skipped like a
            // refused run, and the curve joins the steps on either side.
            if (step_total && *step_total > 0) points.push_back({static_cast<double>(t), *step_total});
        }
        for (const Point& p : points) all_totals.push_back(p.y);
    }
    const std::optional<double> rate = growth_rate(request, *in);

    // One range over all three trajectories puts them on a common scale, so their slopes can be
    // compared.
    const auto [lo, hi] = figkit::positive_range(all_totals);
    figkit::PlotFrame frame =
        figkit::plot_frame(0, convergence_steps, lo, hi, false, true, false, true, "step t",
                           "total population (logarithmic)", rate ? "lambda = " + format_sig(*rate, 4) : "");
    constexpr const char* curve_classes[] = {"qop-c", "qop-c2", "qop-c3"};
    constexpr const char* dot_classes[] = {"qop-d", "qop-d2", "qop-d3"};
    // A constant growth factor is a straight line on this axis with a slope set by log(lambda), so
    // curves that have settled to the same rate run parallel even if their totals differ.
    for (std::size_t k = 0; k < trajectories.size(); ++k) {
        frame.curve(trajectories[k], curve_classes[k], labels[k], false);
        frame.markers(trajectories[k], dot_classes[k], 2.5);
    }
    const std::string caption =
        "Total population projected by the Leslie matrix F = " + figkit::number_list_text(in->f) +
        ", S = " + figkit::number_list_text(in->s) + " from three starts of " + format_sig(total, 4) +
        " individuals (the given n0 = " + figkit::number_list_text(in->n0) +
        ", all newborn, all in the oldest class) on a logarithmic axis, each step a run of the model: after the "
        "starting oscillations all three grow in parallel at the dominant rate" +
        (rate ? " lambda = " + format_sig(*rate, 4) + " per step (the model's growth-rate capability)" : "") + ".";
    return qo::make_figure(request, "trajectory", "Leslie projections converge to one growth rate", caption,
                           frame.finish(), 340);
}

}  // namespace orvane::figures
