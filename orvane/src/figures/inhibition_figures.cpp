// inhibition_fit_figure and double_reciprocal_figure: the measurements of a
// competitive-inhibition fit grouped by inhibitor level, each level with its
// fitted curve, and the same in double-reciprocal form.
#include <algorithm>
#include <cmath>
#include <vector>

#include "figkit/point_lists.h"
#include "figures/kinetics_builders.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

using qo::format_sig;

// Reads three parallel lists and the fitted constants into one checked record, from which both
// figures are drawn. While reading, it collects the distinct inhibitor levels; the position of a
// level in that list then selects its curve, its dots and their classes. The first figure plots
// rates against S, the second plots the reciprocals, where each level becomes a straight line
// through a shared intercept. The reader is told which of the two is wanted, because only the
// second has to divide by S and v.
std::string sig(double x) { return format_sig(x, 4); }

// This must not exceed the length of the two class arrays below, since a level's index goes
// straight into them.
constexpr std::size_t max_levels = 4;
constexpr const char* curve_classes[] = {"qop-c", "qop-c2", "qop-c3", "qop-c4"};
constexpr const char* dot_classes[] = {"qop-d", "qop-d2", "qop-d3", "qop-d4"};

// The tolerance is absolute, so levels that differ only by floating-point noise count as one, as
// do distinct levels less than 1e-12 apart.
bool same_level(double a, double b) { return std::abs(a - b) < 1e-12; }

// s, i and v are parallel: index k is one measurement in all three. read_inhibition fills the
// members by position, so their order of declaration matters.
struct Inhibition {
    std::vector<double> s, i, v;
    double vmax = 0, km = 0, ki = 0;
    std::vector<double> levels;  // in order of first appearance

    // With km = 2, ki = 4 and level = 6 this is 2 * (1 + 1.5) = 5; at level 0 it is km itself.
    double apparent_km(double level) const { return km * (1 + level / ki); }
};

std::optional<Inhibition> read_inhibition(const qo::FigureRequest& request, bool reciprocal) {
    auto s = qo::read_number_list_input(request, "S");
    auto i = qo::read_number_list_input(request, "I");
    auto v = qo::read_number_list_input(request, "v");
    if (!s || !i || !v || s->size() != i->size() || s->size() != v->size()) return std::nullopt;
    // A single zero in S or v rejects the whole set for the reciprocal plot, as 1/S or 1/v would
    // be infinite.
    if (reciprocal && (std::ranges::count(*s, 0.0) > 0 || std::ranges::count(*v, 0.0) > 0)) return std::nullopt;
    const auto vmax = qo::result_number(request.solved, "Vmax");
    const auto km = qo::result_number(request.solved, "Km");
    const auto ki = qo::result_number(request.solved, "Ki");
    if (!vmax || !km || !ki) return std::nullopt;
    Inhibition read{std::move(*s), std::move(*i), std::move(*v), *vmax, *km, *ki, {}};
    // The loop reads read.i because the local list has been moved from. Levels 0, 0, 5, 5 leave
    // {0, 5}; a fifth distinct level means no figure.
    for (double level : read.i) {
        if (std::ranges::any_of(read.levels, [&](double kept) { return same_level(kept, level); })) continue;
        if (read.levels.size() == max_levels) return std::nullopt;
        read.levels.push_back(level);
    }
    return read;
}

// The measurements of one level as (x, y) through the given transform.
template <class Transform>
std::vector<figkit::Point> level_points(const Inhibition& m, double level, Transform transform) {
    std::vector<figkit::Point> points;
    for (std::size_t k = 0; k < m.s.size(); ++k)
        if (same_level(m.i[k], level)) points.push_back(transform(m.s[k], m.v[k]));
    return points;
}

std::string fit_text(const Inhibition& m) {
    return "Vmax = " + sig(m.vmax) + ", Km = " + sig(m.km) + ", Ki = " + sig(m.ki);
}

}  // namespace

std::optional<qo::Figure> inhibition_fit_figure(qo::FigureRequest& request) {
    const std::optional<Inhibition> m = read_inhibition(request, false);
    if (!m) return std::nullopt;
    // Starting from Km makes the axis reach past it even when all measurements were taken at lower
    // S.
    double s_top = m->km;
    for (double s : m->s) s_top = std::max(s_top, s);
    const std::vector<double> grid = qo::sample_range(0, 1.2 * s_top, 81, false);
    std::vector<double> ys = m->v;
    // Zero and Vmax are added so that the baseline and the Vmax line fall within the range of v.
    ys.push_back(0);
    ys.push_back(m->vmax);
    const auto [ylo, yhi] = figkit::finite_range(ys);

    figkit::PlotFrame frame = figkit::plot_frame(0, 1.2 * s_top, ylo, yhi, false, false, false, true, "substrate S",
                                                 "rate v", fit_text(*m));
    frame.hline(m->vmax, "Vmax");
    for (std::size_t j = 0; j < m->levels.size(); ++j) {
        const double kapp = m->apparent_km(m->levels[j]);
        std::vector<figkit::Point> curve;
        // The curve reaches half of Vmax where S equals the apparent Km: with vmax = 10, kapp = 5
        // and s = 5 the rate is 10 * 5/(5 + 5) = 5.
        for (double s : grid) curve.push_back({s, m->vmax * s / (kapp + s)});
        frame.curve(curve, curve_classes[j], "I = " + sig(m->levels[j]), false);
        const auto dots = level_points(*m, m->levels[j], [](double s, double v) { return figkit::Point{s, v}; });
        frame.markers(dots, dot_classes[j], 5);
    }
    const std::string caption = "Rates measured at S = " + figkit::float_list_text(m->s) +
                                " with inhibitor I = " + figkit::float_list_text(m->i) +
                                " (dots), and the curves v = Vmax S/(Km(1 + I/Ki) + S) drawn with the model's fit " +
                                fit_text(*m) +
                                ". A competitive inhibitor raises the apparent Km and leaves Vmax unchanged.";
    return qo::make_figure(request, "fit", "Competitive inhibition: rates with and without inhibitor", caption,
                           frame.finish(), 340);
}

std::optional<qo::Figure> double_reciprocal_figure(qo::FigureRequest& request) {
    const std::optional<Inhibition> m = read_inhibition(request, true);
    if (!m) return std::nullopt;
    const std::vector<double> inverse_s = figkit::reciprocals(m->s);
    const double x_r = 1.1 * *std::ranges::max_element(inverse_s);
    // Inverting the rate law gives 1/v = 1/Vmax + (apparent Km/Vmax)(1/S). The first term has no
    // inhibitor in it, so one intercept serves all levels.
    const double intercept = 1 / m->vmax;

    std::vector<double> ys = figkit::reciprocals(m->v);
    ys.push_back(0);
    std::vector<double> line_ends;
    // Height of each line at the right edge, in the order of levels: vmax = 10, an apparent Km of
    // 5 and x_r = 1 give 0.1 + 0.5 = 0.6.
    for (double level : m->levels) line_ends.push_back(intercept + m->apparent_km(level) / m->vmax * x_r);
    // The ends join the y range so that the steepest line stays inside the frame. They are copied,
    // since line_ends is indexed again when the lines are drawn.
    ys.insert(ys.end(), line_ends.begin(), line_ends.end());
    const auto [ylo, yhi] = figkit::finite_range(ys);

    figkit::PlotFrame frame = figkit::plot_frame(0, x_r, ylo, yhi, false, false, false, true, "1/S", "1/v",
                                                 "common intercept 1/Vmax = " + sig(intercept));
    for (std::size_t j = 0; j < m->levels.size(); ++j) {
        const figkit::Point line[] = {{0, intercept}, {x_r, line_ends[j]}};
        frame.curve(line, curve_classes[j], "I = " + sig(m->levels[j]), false);
        const auto dots =
            level_points(*m, m->levels[j], [](double s, double v) { return figkit::Point{1 / s, 1 / v}; });
        frame.markers(dots, dot_classes[j], 5);
    }
    frame.mark_answer(0, intercept, "1/Vmax = " + sig(intercept));
    const std::string caption = "The same measurements in double-reciprocal form (points at 1/S, 1/v) with the lines "
                                "of the model's fit " +
                                fit_text(*m) +
                                ": a competitive inhibitor turns the line about the common intercept 1/Vmax "
                                "(marked, derived).";
    return qo::make_figure(request, "linear", "Competitive inhibition in a double-reciprocal plot", caption,
                           frame.finish(), 340);
}

}  // namespace orvane::figures
