// Point and number lists of the kinetics and population figures.
#include "figkit/point_lists.h"

#include "figkit/number_text.h"
#include "qo/core/math_kernels.h"

namespace orvane::figkit {
namespace {

// Prepares the data behind kinetics figures: it pairs two input lists into points, computes
// derived points, and writes number lists in brackets for captions. The two list writers differ
// only in the number format they hand to this template, and an empty list gives "[]".
template <class Write>
std::string bracketed(std::span<const double> values, Write write) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += write(values[i]);
    }
    return text + "]";
}

}  // namespace

std::optional<std::vector<Point>> read_xy_points(const qo::FigureRequest& request, std::string_view x_name,
                                                 std::string_view y_name) {
    const auto xs = qo::read_number_list_input(request, x_name);
    const auto ys = qo::read_number_list_input(request, y_name);
    // The presence tests come first because the size tests dereference both lists. A single pair
    // is refused.
    if (!xs || !ys || xs->size() != ys->size() || xs->size() < 2) return std::nullopt;
    std::vector<Point> points;
    points.reserve(xs->size());
    for (std::size_t i = 0; i < xs->size(); ++i) points.push_back({(*xs)[i], (*ys)[i]});
    return points;
}

std::string number_list_text(std::span<const double> values) {
    return bracketed(values, [](double v) { return number_text(v, 6); });
}

std::string float_list_text(std::span<const double> values) {
    return bracketed(values, [](double v) { return qo::format_sig(v, 4); });
}

std::vector<double> reciprocals(std::span<const double> values) {
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values) out.push_back(1 / v);
    return out;
}

std::vector<Point> ratio_points(std::span<const double> x, std::span<const double> a, std::span<const double> b,
                                std::size_t begin, std::size_t end, std::size_t k) {
    std::vector<Point> points;
    // The offset k applies to a and b but not to x, so with k = 1 the first x is paired with a[1]
    // / b[1]. A zero in b gives infinity or NaN, which the marks of PlotFrame leave out.
    for (std::size_t i = begin; i < end && i < x.size() && i + k < a.size() && i + k < b.size(); ++i)
        points.push_back({x[i], a[i + k] / b[i + k]});
    return points;
}

std::vector<Point> hill_curve_points(std::span<const double> s_values, double vmax, double k, double n) {
    std::vector<Point> points;
    points.reserve(s_values.size());
    for (double s : s_values) {
        // The power is computed once and used above and below the division. With s = k = 2, n = 2
        // and vmax = 10 it is 4, giving 40 / 8 = 5, half of vmax.
        const double sn = qo::kernel::pow(s, n);
        points.push_back({s, vmax * sn / (qo::kernel::pow(k, n) + sn)});
    }
    return points;
}

}  // namespace orvane::figkit
