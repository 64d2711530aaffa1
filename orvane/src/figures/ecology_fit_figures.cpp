// schumacher_figure and species_area_figure: the data of two ecology
// estimators as dots under the line or power law the model fitted to them.
#include <algorithm>
#include <vector>

#include "figkit/point_lists.h"
#include "figures/model_fit_builders.h"
#include "orvane/figkit/plot_frame.h"
#include "qo/core/math_kernels.h"

namespace orvane::figures {

namespace {

// The headings, labels and most caption numbers go through this one helper, so a figure shows the
// same four digits wherever it repeats a value.
std::string sig(double x) { return qo::format_sig(x, 4); }

}  // namespace

// Draws the line from the N the model already solved for and fits nothing itself, so dots and line
// disagree visibly when the model's estimate is poor. C, R and M are read as parallel lists in
// which one index is one occasion. Unequal lengths give no figure.
std::optional<qo::Figure> schumacher_figure(qo::FigureRequest& request) {
    const auto c = qo::read_number_list_input(request, "C");
    const auto r = qo::read_number_list_input(request, "R");
    const auto m = qo::read_number_list_input(request, "M");
    if (!c || !r || !m || c->size() != r->size() || c->size() != m->size()) return std::nullopt;
    // The plotted share is R/C, so a single occasion with an empty catch refuses the whole figure
    // instead of dropping one dot.
    if (std::ranges::count(*c, 0.0) > 0) return std::nullopt;
    const auto n = qo::result_number(request.solved, "N");
    if (!n || *n <= 0) return std::nullopt;

    const std::vector<figkit::Point> points = figkit::ratio_points(*m, *r, *c, 0, m->size(), 0);
    // Starting at 1 keeps the axis at a positive width even when each M is 0. The factor 1.15 then
    // leaves room to the right of the largest M.
    double m_top = 1;
    for (double marked : *m) m_top = std::max(m_top, marked);
    const double x_top = 1.15 * m_top;
    // Two points fix a line through the origin with slope 1/N. With N = 500 and a largest M of
    // 200, x_top is 230 and the line ends at 230/500 = 0.46.
    const figkit::Point line[] = {{0, 0}, {x_top, x_top / *n}};
    // The vertical range takes in both ends of the line as well as the dots, so dots above the
    // line's end still fit in the frame.
    std::vector<double> ys{line[0].y, line[1].y};
    for (const figkit::Point& p : points) ys.push_back(p.y);
    const auto [lo, hi] = figkit::finite_range(ys);

    figkit::PlotFrame frame = figkit::plot_frame(0, x_top, lo, hi, false, false, false, true,
                                                 "marked animals at large M", "share of the catch marked R/C",
                                                 "N = " + sig(*n));
    frame.curve(line, "qop-c", "", false);
    frame.markers(points, "qop-d2", 5);
    const std::string caption = "Schumacher-Eschmeyer mark-recapture: on each occasion the share of the catch already "
                                "marked, R/C (from C = " +
                                figkit::float_list_text(*c) + ", R = " + figkit::float_list_text(*r) +
                                "), against the marked animals at large M = " + figkit::float_list_text(*m) +
                                ". In a closed population R/C is about M/N; the line through the origin has slope 1/N "
                                "with the model's estimate N = " +
                                sig(*n) + ".";
    return qo::make_figure(request, "fit", "Schumacher-Eschmeyer estimate of a population size", caption,
                           frame.finish(), 340);
}

// Takes c and z from the solved result and evaluates the power law itself, so the curve is the
// model's fit and not a second one.
std::optional<qo::Figure> species_area_figure(qo::FigureRequest& request) {
    const auto points = figkit::read_xy_points(request, "A", "S");
    if (!points) return std::nullopt;
    const auto c = qo::result_number(request.solved, "c");
    const auto z = qo::result_number(request.solved, "z");
    if (!c || !z) return std::nullopt;
    // The seed value 1 forces the unit area into the horizontal range, because the answer c is
    // marked at A = 1 even when the areas given lie far from it.
    std::vector<double> areas{1}, counts;
    for (const figkit::Point& p : *points) {
        // A logarithmic axis has no place for zero or negative values, so one such point refuses
        // the figure.
        if (p.x <= 0 || p.y <= 0) return std::nullopt;
        areas.push_back(p.x);
        counts.push_back(p.y);
    }
    const auto s_list = qo::read_number_list_input(request, "S");
    const auto a_list = qo::read_number_list_input(request, "A");
    if (!s_list || !a_list) return std::nullopt;

    const auto [lo, hi] = figkit::positive_range(areas);
    std::vector<figkit::Point> curve;
    // With c = 20 and z = 0.25, an area of 16 gives 20 * 2 = 40 species. The curve's heights join
    // the counts before the vertical range is taken, so the curve fits in the frame along with the
    // dots.
    for (double a : qo::sample_range(lo, hi, 41, true)) {
        curve.push_back({a, *c * qo::kernel::pow(a, *z)});
        counts.push_back(curve.back().y);
    }
    const auto [ylo, yhi] = figkit::positive_range(counts);

    figkit::PlotFrame frame =
        figkit::plot_frame(lo, hi, ylo, yhi, true, true, true, true, "area A (logarithmic)",
                           "species S (logarithmic)", "S = " + sig(*c) + " A^" + sig(*z));
    frame.curve(curve, "qop-c", "", false);
    frame.markers(*points, "qop-d2", 5);
    // Since 1^z = 1 for any z, the curve passes through (1, c), and the mark sits on it.
    frame.mark_answer(1, *c, "c = " + sig(*c));
    // A fit whose sums overflow has no r2 (null in the result): the caption
    // then leaves it out rather than print a non-number.
    const auto r2 = qo::result_number(request.solved, "r2");
    const std::string caption = "Species-area relation on logarithmic axes: the counts S = " +
                                figkit::float_list_text(*s_list) + " on areas A = " + figkit::float_list_text(*a_list) +
                                " (dots) and the power law S = c A^z drawn with the model's log-log fit c = " +
                                sig(*c) + ", z = " + sig(*z) + (r2 ? " (r2 = " + sig(*r2) + ")" : "") +
                                ". Marked: c, the species expected on a unit area.";
    return qo::make_figure(request, "fit", "Species-area relation and its power-law fit", caption, frame.finish(), 340);
}

}  // namespace orvane::figures
