// The straight-line forms of saturation kinetics: Eadie-Hofstee,
// Hanes-Woolf, Lineweaver-Burk and the Hill plot. Each transforms the
// measurements, takes its line and intercepts from the model's outputs and
// hands them to the kit's linearised plot.
#include <cmath>
#include <vector>

#include "figkit/linearised_plot.h"
#include "figkit/point_lists.h"
#include "figures/kinetics_builders.h"

namespace orvane::figures {

namespace {

using qo::format_sig;

std::string sig(double x) { return format_sig(x, 4); }

// One carrier for four plots whose parameters have different names. What a and b hold is decided
// by the order of the names given to read_measured.
struct Measured {
    std::vector<figkit::Point> points;
    double a = 0;  // Vmax, or n for the Hill plot
    double b = 0;  // Km, or K
};

// The points have S as x and the measured quantity as y, which is v for three of the plots and Y
// for the Hill plot. A missing list or parameter gives none, so no plot is drawn without its
// fitted line.
std::optional<Measured> read_measured(const qo::FigureRequest& request, std::string_view y_name,
                                      std::string_view a_name, std::string_view b_name) {
    auto points = figkit::read_xy_points(request, "S", y_name);
    if (!points) return std::nullopt;
    const auto a = qo::result_number(request.solved, a_name);
    const auto b = qo::result_number(request.solved, b_name);
    if (!a || !b) return std::nullopt;
    // The point list is moved out of its optional, so points must not be used after this line.
    return Measured{std::move(*points), *a, *b};
}

struct CaptionLists {
    std::string first;
    std::string second;
};

// The texts come from the input lists and not from the transformed points. A measurement that a
// plot has to skip, such as one with S = 0, is therefore still named in the caption.
std::optional<CaptionLists> caption_lists(const qo::FigureRequest& request, std::string_view first,
                                          std::string_view second) {
    const auto a = qo::read_number_list_input(request, first);
    if (!a) return std::nullopt;
    const auto b = qo::read_number_list_input(request, second);
    if (!b) return std::nullopt;
    return CaptionLists{figkit::float_list_text(*a), figkit::float_list_text(*b)};
}

std::string vmax_km_title(double vmax, double km) { return "Vmax = " + sig(vmax) + ", Km = " + sig(km); }

}  // namespace

// The line is v = Vmax - Km (v/S), so the plot gets Vmax as its intercept and -Km as its slope.
std::optional<qo::Figure> eadie_hofstee_figure(qo::FigureRequest& request) {
    const auto m = read_measured(request, "v", "Vmax", "Km");
    if (!m) return std::nullopt;
    const double vmax = m->a, km = m->b;
    std::vector<figkit::Point> points;
    // A point with S = 0 has no v/S and is left out. The measurement S = 2, v = 4 becomes the
    // point (2, 4).
    for (const figkit::Point& p : m->points)
        if (p.x != 0) points.push_back({p.y / p.x, p.y});
    // The line meets the vertical axis at Vmax and falls to zero where v/S = Vmax/Km. With Vmax =
    // 10 and Km = 2 the marks are at (0, 10) and (5, 0).
    const figkit::MarkedPoint marks[] = {{0, vmax, "Vmax = " + sig(vmax)},
                                         {vmax / km, 0, "Vmax/Km = " + sig(vmax / km)}};
    const auto lists = caption_lists(request, "S", "v");
    if (!lists) return std::nullopt;
    const std::string caption = "Eadie-Hofstee plot of S = " + lists->first + ", v = " + lists->second +
                                ": points at (v/S, v) and the line v = Vmax - Km (v/S) with the model's fit Vmax = " +
                                sig(vmax) + ", Km = " + sig(km) +
                                ". Marked: the intercepts Vmax and Vmax/Km (derived).";
    return figkit::linearised_plot_figure(request, "Eadie-Hofstee plot with its fitted line", points, vmax, -km, "v/S",
                                          "v", vmax_km_title(vmax, km), marks, caption);
}

// Dividing S by the rate law gives S/v = Km/Vmax + S/Vmax, a rising line whose intercept is
// Km/Vmax and whose slope is 1/Vmax.
std::optional<qo::Figure> hanes_woolf_figure(qo::FigureRequest& request) {
    const auto m = read_measured(request, "v", "Vmax", "Km");
    if (!m) return std::nullopt;
    const double vmax = m->a, km = m->b;
    std::vector<figkit::Point> points;
    // Here v is the divisor, so points with a zero rate are dropped, while S = 0 with a nonzero
    // rate is kept. S = 4, v = 5 becomes (4, 0.8).
    for (const figkit::Point& p : m->points)
        if (p.y != 0) points.push_back({p.x, p.x / p.y});
    // With Vmax = 10 and Km = 2 the line is 0.2 + 0.1 S. It starts at 0.2 on the vertical axis and
    // reaches zero at S = -2, which is -Km.
    const figkit::MarkedPoint marks[] = {{0, km / vmax, "Km/Vmax = " + sig(km / vmax)}, {-km, 0, "-Km = " + sig(-km)}};
    const auto lists = caption_lists(request, "S", "v");
    if (!lists) return std::nullopt;
    const std::string caption = "Hanes-Woolf plot of S = " + lists->first + ", v = " + lists->second +
                                ": points at (S, S/v) and the line S/v = S/Vmax + Km/Vmax with the model's fit Vmax = " +
                                sig(vmax) + ", Km = " + sig(km) +
                                ". Marked: the intercepts -Km and Km/Vmax, derived from the returned values.";
    // The intercept is passed before the slope, as in the other three plots. Both are doubles, so
    // an exchange would compile and draw a wrong line.
    return figkit::linearised_plot_figure(request, "Hanes-Woolf plot with its fitted line", points, km / vmax,
                                          1 / vmax, "S", "S/v", vmax_km_title(vmax, km), marks, caption);
}

std::optional<qo::Figure> lineweaver_burk_figure(qo::FigureRequest& request) {
    const auto m = read_measured(request, "v", "Vmax", "Km");
    if (!m) return std::nullopt;
    const double vmax = m->a, km = m->b;
    std::vector<figkit::Point> points;
    // Both coordinates are reciprocals, so a zero in either S or v removes the point. S = 4, v = 5
    // becomes (0.25, 0.2).
    for (const figkit::Point& p : m->points)
        if (p.x != 0 && p.y != 0) points.push_back({1 / p.x, 1 / p.y});
    // With Vmax = 10 and Km = 2 the line is 0.1 + 0.2 (1/S). It cuts the vertical axis at 0.1 and
    // reaches zero at 1/S = -0.5, which is -1/Km.
    const figkit::MarkedPoint marks[] = {{0, 1 / vmax, "1/Vmax = " + sig(1 / vmax)},
                                         {-1 / km, 0, "-1/Km = " + sig(-1 / km)}};
    const auto lists = caption_lists(request, "S", "v");
    if (!lists) return std::nullopt;
    // A fit whose sums overflow has no r2 (null in the result): the caption
    // then leaves it out rather than print a non-number.
    const auto r2 = qo::result_number(request.solved, "r2");
    const std::string caption = "Lineweaver-Burk (double-reciprocal) plot of S = " + lists->first + ", v = " +
                                lists->second +
                                ": points at (1/S, 1/v) and the line 1/v = (Km/Vmax)(1/S) + 1/Vmax drawn with the "
                                "model's fit Vmax = " +
                                sig(vmax) + ", Km = " + sig(km) + (r2 ? " (r2 = " + sig(*r2) + ")" : "") +
                                ". Marked: the intercepts 1/Vmax and -1/Km, derived from the returned values.";
    return figkit::linearised_plot_figure(request, "Lineweaver-Burk plot with its fitted line", points, 1 / vmax,
                                          km / vmax, "1/S", "1/v", vmax_km_title(vmax, km), marks, caption);
}

std::optional<qo::Figure> hill_plot_figure(qo::FigureRequest& request) {
    const auto m = read_measured(request, "Y", "n", "K");
    // K goes through log10 below, so a zero or negative K gives no figure. The test on m comes
    // first because m is dereferenced by the second one.
    if (!m || m->b <= 0) return std::nullopt;
    const double n = m->a, k = m->b;
    std::vector<figkit::Point> points;
    // The logarithms need S above 0 and Y strictly between 0 and 1: Y = 0 would take the log of
    // zero and Y = 1 would divide by zero. S = 10, Y = 0.5 becomes (1, 0), since Y/(1 - Y) is then
    // 1.
    for (const figkit::Point& p : m->points)
        if (p.x > 0 && p.y > 0 && p.y < 1) points.push_back({std::log10(p.x), std::log10(p.y / (1 - p.y))});
    const double log_k = std::log10(k);
    // The mark sits at height 0 because half saturation makes Y/(1 - Y) equal to 1, whose
    // logarithm is 0, and the fitted line passes there at S = K.
    const figkit::MarkedPoint marks[] = {{log_k, 0, "S = K = " + sig(k)}};
    // Y is asked for first here, unlike the S and v order of the other plots, because the caption
    // names Y before S.
    const auto lists = caption_lists(request, "Y", "S");
    if (!lists) return std::nullopt;
    const std::string caption = "Hill plot of the fractional saturations Y = " + lists->first + " at S = " +
                                lists->second +
                                ": points at (log S, log(Y/(1 - Y))) and the line of slope n through log K, with the "
                                "model's fit n = " +
                                sig(n) + ", K = " + sig(k) +
                                "; a slope above 1 means cooperative binding. Marked: half saturation at S = K.";
    // The line n (x - log K) is handed over as intercept -n log K and slope n. With n = 2 and K =
    // 100, log K is 2 and the intercept is -4, so the height at x = 2 is 0, where the mark is.
    return figkit::linearised_plot_figure(request, "Hill plot: cooperativity from the slope", points, -n * log_k, n,
                                          "log10 S", "log10(Y/(1 - Y))", "n = " + sig(n) + ", K = " + sig(k), marks,
                                          caption);
}

}  // namespace orvane::figures
