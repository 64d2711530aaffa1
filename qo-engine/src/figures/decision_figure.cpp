// The decision figure: a category answer (yes/no or a few named outcomes)
// over a grid of two inputs around the user's values, one colour per
// category, the user's inputs ringed.
#include <algorithm>
#include <cmath>

#include "figures/live_kinds.h"
#include "figures/sweep_points.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {
namespace {

// Solves the request over a grid of two varied inputs, sorts the answers into categories by their
// short text and paints a rectangle for each answered grid point. decision_figure sizes the grid
// from the samples left, collects Cell records row by row, then turns values into pixels with
// value_scale and cell_edges. A Cell holds only indices, two into the value lists and one into the
// category list, so those lists must keep their order until drawing ends.
struct Cell {
    std::size_t x = 0;
    std::size_t y = 0;
    std::size_t category = 0;
};

// Picks n evenly spaced entries by integer division and keeps both ends: 13 values cut to 11 use
// indices 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12. The n < 2 test keeps n - 1 from becoming a zero
// divisor.
std::vector<double> thin_values(const std::vector<double>& values, std::size_t n) {
    if (values.size() <= n || n < 2) return values;
    std::vector<double> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(values[i * (values.size() - 1) / (n - 1)]);
    return out;
}

std::string sweep_axis_label(const VariedInput& input) {
    std::string label = shorten_text(capitalize_first(input.label), 52);
    if (!input.unit.empty() && input.unit != "1") label += " (" + input.unit + ")";
    return label;
}

std::optional<std::string> quantity_category(std::span<const ResultRow> rows, std::string_view name) {
    const ResultRow* row = find_row(rows, name);
    return row != nullptr ? short_value_text(row->value) : std::nullopt;
}

// Needs a non-empty list in ascending order, since its ends are taken as the limits. A lone 5 has
// no span, so it widens to 4.5 to 5.5, and the 6% margin then gives 4.44 to 5.56.
PlotScale value_scale(const std::vector<double>& v, double from, double to) {
    double lo = v.front();
    double hi = v.back();
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
        const double p = lo == 0 ? 1 : 0.1 * std::fabs(lo);
        lo -= p;
        hi += p;
    }
    const double m = 0.06 * (hi - lo);
    return {lo - m, hi + m, from, to, false};
}

// Neighbouring cells meet at midpoints, and an outer cell mirrors its inner half: for 1, 2, 4 the
// cells are 0.5 to 1.5, 1.5 to 3 and 3 to 5. A lone value gets zero width and is not drawn.
std::pair<double, double> cell_edges(const std::vector<double>& v, std::size_t i) {
    const std::size_t n = v.size();
    if (n == 1) return {v[0], v[0]};
    const double low = i == 0 ? v[0] - (v[1] - v[0]) / 2 : (v[i - 1] + v[i]) / 2;
    const double high = i + 1 == n ? v[i] + (v[i] - v[i - 1]) / 2 : (v[i] + v[i + 1]) / 2;
    return {low, high};
}

}  // namespace

std::optional<FigureDraft> decision_figure(SampleBudget& budget, const FigureContext& context, const VariedInput& x,
                                           const VariedInput& y) {
    if (!x.text_output) return std::nullopt;
    const std::string& output = *x.text_output;
    const uint64_t left = samples_left(budget);
    // Takes 60% of the samples left, but at least 25 where that many remain, enough for the
    // smallest accepted grid of 5 x 5. With 100 left, m is 60 and side is 7; with 24 left, side is
    // 4 and there is no figure.
    const uint64_t m = std::max<uint64_t>(std::min<uint64_t>(left, 25), left * 6 / 10);
    const auto side = static_cast<std::size_t>(std::floor(std::sqrt(static_cast<double>(std::min<uint64_t>(m, 121)))));
    if (side < 5) return std::nullopt;
    const std::size_t k = std::min<std::size_t>(side, 11);
    const std::vector<double> xs = thin_values(sweep_values(x, k - 1), k);
    const std::vector<double> ys = thin_values(sweep_values(y, k - 1), k);
    if (xs.empty() || ys.empty()) return std::nullopt;
    std::vector<std::string> categories;
    std::vector<Cell> cells;
    for (std::size_t j = 0; j < ys.size(); ++j)
        for (std::size_t i = 0; i < xs.size(); ++i) {
            auto inputs = inputs_with_number(context.inputs, x, xs[i]);
            // This starts from the list that already holds the new x; going back to context.inputs
            // would lose it.
            auto solved = solve_sample(budget, inputs_with_number(inputs, y, ys[j]));
            if (!solved) continue;
            auto category = quantity_category(result_rows(budget.pack, budget.key, *solved), output);
            if (!category) continue;
            auto at = std::find(categories.begin(), categories.end(), *category);
            if (at == categories.end()) {
                // There are only four colour classes, so a fifth distinct answer ends the figure.
                if (categories.size() >= 4) return std::nullopt;
                categories.push_back(*category);
                // push_back may reallocate and invalidate the iterator, so it is set again.
                at = categories.end() - 1;
            }
            cells.push_back({i, j, static_cast<std::size_t>(at - categories.begin())});
        }
    if (categories.size() < 2 || cells.size() < 8) return std::nullopt;
    const PlotScale sx = value_scale(xs, 96, 504);
    // SVG y grows downwards, so the pixel range is reversed and a cell's top comes from its high
    // value.
    const PlotScale sy = value_scale(ys, 278, 44);
    static constexpr const char* classes[] = {"qop-b", "qop-b2", "qop-b3", "qop-b4"};
    std::string svg;
    for (const Cell& c : cells) {
        const auto [xl, xh] = cell_edges(xs, c.x);
        const auto [yl, yh] = cell_edges(ys, c.y);
        // With few points half a step exceeds the 6% margin (12.5% of the span for five even
        // points), so outer cells are clipped to the plot area.
        const double l = std::max(axis_position(sx, xl), 96.0);
        const double r = std::min(axis_position(sx, xh), 504.0);
        const double t = std::max(axis_position(sy, yh), 44.0);
        const double b = std::min(axis_position(sy, yl), 278.0);
        if (r > l && b > t)
            svg += std::string("<rect class=\"") + classes[c.category] + "\" x=\"" + svg_fixed1(l) + "\" y=\"" +
                   svg_fixed1(t) + "\" width=\"" + svg_fixed1(r - l) + "\" height=\"" + svg_fixed1(b - t) + "\"/>";
    }
    draw_plot_axes(svg, sx, sy, sweep_axis_label(x), sweep_axis_label(y), context.note);
    const std::string px = svg_fixed1(axis_position(sx, x.value));
    const std::string py = svg_fixed1(axis_position(sy, y.value));
    svg += "<circle class=\"qop-k\" cx=\"" + px + "\" cy=\"" + py + "\" r=\"8\"/><circle class=\"qop-m\" cx=\"" + px +
           "\" cy=\"" + py + "\" r=\"4\"/>";
    std::vector<LegendItem> legend;
    for (std::size_t i = 0; i < categories.size(); ++i) legend.push_back({categories[i], classes[i]});
    right_legend(svg, legend);

    const std::string d = capitalize_first(value_label(context.rows, output));
    FigureDraft draft;
    draft.body = std::move(svg);
    draft.title = shorten_text(d, 50) + " over " + varied_input_name(x) + " and " + varied_input_name(y);
    draft.caption = d + " for " + std::to_string(cells.size()) + " " + std::to_string(xs.size()) + " x " +
                    std::to_string(ys.size()) + " combinations of " + varied_input_name(x) + " and " +
                    varied_input_name(y) + " around your inputs (the other inputs as entered); the ring marks your "
                    "inputs, which give " + quantity_category(context.rows, output).value_or("") +
                    ". Blank cells admit no answer.";
    return draft;
}

}  // namespace qo
