// category_bar_chart.
#include "qo/figures/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "qo/core/number_format.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {
namespace {

// Bars and legend both pick from this array by series index modulo 4, so a fifth series shares its
// class with the first.
constexpr const char* bar_classes[] = {"qop-b", "qop-b2", "qop-b3", "qop-b4"};

// Positive values spanning more than a factor of 10000 get a log axis: 0.001 and 20 give a ratio
// of 20000. Otherwise the axis is linear and stretched to include zero, because bars grow from
// there.
PlotAxis value_axis(double lo, double hi) {
    if (lo > 0 && hi / lo > 10000) return {lo / 1.3, hi * 1.3, 278, 44, true};
    double top = std::max(hi, 0.0);
    double bottom = std::min(lo, 0.0);
    // When all values are zero, top and bottom coincide, and the range becomes -1 to 1 before
    // margins.
    if (!(top > bottom) || std::isinf(top - bottom)) {
        const double p = bottom == 0 ? 1 : std::fabs(bottom) * 0.1;
        bottom -= p;
        top += p;
    }
    const double m = 0.06 * (top - bottom);
    return {bottom - m, top + m, 278, 44, false};
}

}  // namespace

std::string category_bar_chart(std::span<const std::string> categories, std::span<const BarSeries> series,
                               std::span<const std::size_t> highlighted, std::string_view x_label,
                               std::string_view y_label, std::string_view note) {
    std::vector<double> values;
    for (const BarSeries& s : series)
        for (const auto& v : s.values)
            if (v && !std::isnan(*v)) values.push_back(*v);
    if (categories.empty() || values.empty()) return {};
    const auto [lo_it, hi_it] = std::minmax_element(values.begin(), values.end());
    const PlotAxis axis = value_axis(*lo_it, *hi_it);
    // Baseline of the bars. A log axis has no zero, so there they stand on the bottom edge of the
    // plot, 278.
    const double y0 = axis.log ? 278.0 : axis_position(axis, 0);

    std::string svg;
    draw_plot_axes(svg, std::nullopt, axis, x_label, y_label, note);
    const double n = static_cast<double>(categories.size());
    const double m = static_cast<double>(std::max<std::size_t>(series.size(), 1));
    const double s = 408.0 / n;
    // The bars of one category share 78 % of its slot, each at most 60 wide. Four categories and
    // two series give s = 102 and t = 39.78.
    const double t = std::min(0.78 * s / m, 60.0);
    const bool value_labels = series.size() * categories.size() <= 16;
    // Labels every k-th category so that at most 14 texts appear: 14 categories give k = 1, 30
    // give k = 3.
    const std::size_t k = std::max<std::size_t>((categories.size() + 13) / 14, 1);
    const std::size_t cut = categories.size() <= 8 ? 12 : 6;
    const bool by_highlight = !highlighted.empty() && series.size() <= 1;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const double cx = 96 + (static_cast<double>(i) + 0.5) * s;
        for (std::size_t j = 0; j < series.size(); ++j) {
            // A series shorter than the category list, or one with an empty value, leaves a gap
            // and the other bars keep their places.
            if (i >= series[j].values.size() || !series[j].values[i]) continue;
            const double v = *series[j].values[i];
            if (axis.log && v <= 0) continue;
            const char* cls = bar_classes[j % 4];
            if (by_highlight)
                cls = std::find(highlighted.begin(), highlighted.end(), i) != highlighted.end() ? "qop-b" : "qop-b4";
            const double x = cx - m * t / 2 + static_cast<double>(j) * t;
            const double yv = axis_position(axis, v);
            // SVG y grows downwards, so the rectangle starts at the smaller y: the value for a
            // positive bar, the baseline for a negative one.
            const double top = std::min(yv, y0);
            const double d = std::fabs(yv - y0);
            // The minimum height of 0.5 keeps a bar visible when its value lies on the baseline.
            svg += std::string("<rect class=\"") + cls + "\" x=\"" + svg_fixed1(x) + "\" y=\"" + svg_fixed1(top) +
                   "\" width=\"" + svg_fixed1(std::max(t - 1, 1.0)) + "\" height=\"" + svg_fixed1(std::max(d, 0.5)) +
                   "\"/>";
            if (value_labels) {
                // Text goes above the bar, or below a negative one, and never higher than y = 55.
                double ly = (v >= 0 || axis.log) ? top - 4 : top + d + 13;
                if (ly < 55) ly = 55;
                const std::string text = format_sig(v, 4);
                svg += "<text class=\"qop-bt\" x=\"" + svg_fixed1(centred_on_canvas(x + t / 2, sans_text_width(text, 13))) +
                       "\" y=\"" + svg_fixed1(ly) + "\" text-anchor=\"middle\">" + svg_escape(text) + "</text>";
            }
        }
        if (i % k == 0)
            svg += "<text class=\"qop-t\" x=\"" + svg_fixed1(cx) + "\" y=\"298\" text-anchor=\"middle\">" +
                   svg_escape(shorten_text(categories[i], cut)) + "</text>";
    }
    if (series.size() > 1) {
        std::vector<LegendItem> items;
        for (std::size_t j = 0; j < series.size(); ++j) items.push_back({series[j].name, bar_classes[j % 4]});
        right_legend(svg, items);
    }
    return svg;
}

}  // namespace qo
