// The series figure: list outputs drawn against a rising list output, or
// over their entry numbers (bars up to 40 entries, lines beyond).
#include <algorithm>
#include <cmath>

#include "figures/live_kinds.h"
#include "qo/core/number_format.h"
#include "qo/figures/bar_chart.h"
#include "qo/figures/curve_plot.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {
namespace {

// Collects the numeric list outputs of a solve and draws them in one of two ways. series_figure
// turns each usable result row into a NumberSeries, then looks for a strictly rising list that can
// serve as the x axis for others of the same length. If it finds one, line_plot draws up to three
// of them against it; otherwise entries_plot draws the first list and its companions over entry
// numbers. A NumberSeries points into context.rows, and the plotters take pointers to the
// candidates, so the rows and the candidate vector must both stay put until the draft is built.
struct NumberSeries {
    const ResultRow* row = nullptr;
    std::vector<double> values;
};

constexpr const char* curve_classes[] = {"qop-c", "qop-c2", "qop-c3"};
constexpr const char* dot_classes[] = {"qop-d", "qop-d2", "qop-d3"};
constexpr const char* box_classes[] = {"qop-b", "qop-b2", "qop-b3"};

// An infinity or NaN makes the difference NaN, which is unequal to 0, so a non-finite value counts
// as fractional.
bool fractional(double v) { return v - std::trunc(v) != 0; }
bool whole_numbered(const NumberSeries& s) { return std::none_of(s.values.begin(), s.values.end(), fractional); }

// Names resemble each other when their first or last three bytes agree, as "moment_x" and
// "moment_y" do through "mom". Two names that are both under three bytes pass unconditionally, so
// "V" goes with "M", while a short name never matches a longer one unequal to it.
bool names_resemble(std::string_view a, std::string_view b) {
    if (a == b || (a.size() < 3 && b.size() < 3)) return true;
    if (a.size() < 3 || b.size() < 3) return false;
    return a.substr(0, 3) == b.substr(0, 3) || a.substr(a.size() - 3) == b.substr(b.size() - 3);
}

// Series share one value axis only if length, unit and whole-numbered character agree. A series is
// its own companion, which entries_plot relies on.
bool companion(const NumberSeries& first, const NumberSeries& other) {
    return other.values.size() == first.values.size() && other.row->unit == first.row->unit &&
           whole_numbered(other) == whole_numbered(first) && names_resemble(first.row->name, other.row->name);
}

// lo and hi widened when empty or infinite, then by 6 % on each side.
std::pair<double, double> padded(double lo, double hi) {
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
        // An empty range needs a width of its own: 5 to 5 becomes 4.5 to 5.5 here and 4.44 to 5.56
        // after the margin, while 0 to 0 becomes -1.12 to 1.12.
        const double p = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        lo -= p;
        hi += p;
    }
    const double m = 0.06 * (hi - lo);
    return {lo - m, hi + m};
}

std::string joined_names(std::span<const NumberSeries* const> series, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < series.size(); ++i) out += (i > 0 ? std::string(separator) : "") + series[i]->row->name;
    return out;
}

// Expects a non-empty x and one to three ys as long as x, because i indexes the three-entry class
// tables and k indexes x.values.
FigureDraft line_plot(const FigureContext& context, const NumberSeries& x, std::span<const NumberSeries* const> ys) {
    const std::string x_label = series_label(context.rows, {x.row->name, std::nullopt});
    const std::string y_label = ys.size() == 1 ? series_label(context.rows, {ys[0]->row->name, std::nullopt}) : "Value";
    const auto [xlo, xhi] = std::minmax_element(x.values.begin(), x.values.end());
    const auto [x_lo, x_hi] = padded(*xlo, *xhi);
    // Starting both bounds at 0 keeps zero inside the y range, so the stems drawn from y0 have
    // their baseline within the plot.
    double ylo = 0;
    double yhi = 0;
    for (const NumberSeries* s : ys)
        for (double v : s->values) {
            ylo = std::min(ylo, v);
            yhi = std::max(yhi, v);
        }
    const auto [y_lo, y_hi] = padded(ylo, yhi);
    const PlotScale xs{x_lo, x_hi, 96, 504, false};
    // The pixel ends run from 278 down to 44 because SVG y grows downward, which puts larger
    // values higher up.
    const PlotScale ysc{y_lo, y_hi, 278, 44, false};
    std::string svg;
    draw_plot_axes(svg, xs, ysc, x_label, y_label, context.note);
    const double y0 = axis_position(ysc, 0);
    std::vector<LegendItem> legend;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const NumberSeries& s = *ys[i];
        std::vector<PlotPoint> points;
        for (std::size_t k = 0; k < s.values.size(); ++k) points.push_back({true, x.values[k], s.values[k]});
        svg += std::string("<path class=\"") + curve_classes[i] + "\" d=\"" + curve_path_data(points, xs, ysc) + "\"/>";
        // The path runs through every point, but dots stop after 200 and the stems to the zero
        // line appear only for up to 40 points, which keeps long lists readable and the markup
        // small.
        for (std::size_t k = 0; k < points.size() && k < 200; ++k) {
            const std::string px = svg_fixed1(axis_position(xs, points[k].x));
            const std::string py = svg_fixed1(axis_position(ysc, points[k].y));
            if (points.size() <= 40)
                svg += "<line class=\"qop-g\" x1=\"" + px + "\" y1=\"" + svg_fixed1(y0) + "\" x2=\"" + px + "\" y2=\"" +
                       py + "\"/>";
            svg += std::string("<circle class=\"") + dot_classes[i] + "\" cx=\"" + px + "\" cy=\"" + py +
                   "\" r=\"3.5\"/>";
        }
        legend.push_back({s.row->name, box_classes[i]});
    }
    if (ys.size() >= 2) right_legend(svg, legend);
    FigureDraft draft;
    draft.body = std::move(svg);
    draft.title = shorten_text(strip_paren_suffix(y_label), 50) + " against " +
                  lowercase_leading_word(shorten_text(strip_paren_suffix(x_label), 50));
    draft.caption = "The computed " + joined_names(ys, " and ") + " plotted against " + x.row->name + " (" +
                    std::to_string(x.values.size()) + " points, from your inputs).";
    return draft;
}

FigureDraft entries_plot(const FigureContext& context, std::span<const NumberSeries> candidates) {
    // candidates[0] passes its own companion test and is visited first, so series is never empty
    // and series[0] is that candidate, which the label, title and caption below depend on.
    std::vector<const NumberSeries*> series;
    for (const NumberSeries& c : candidates)
        if (series.size() < 3 && companion(candidates[0], c)) series.push_back(&c);
    const std::size_t n = candidates[0].values.size();
    std::vector<std::string> labels;
    // The first row holding exactly n strings names the entries, each cut to 10 characters;
    // without such a row the labels are the numbers 1 to n.
    for (const ResultRow& row : context.rows) {
        if (!row.value.is_array() || row.value.as_array().size() != n) continue;
        const json::Array& items = row.value.as_array();
        if (!std::all_of(items.begin(), items.end(), [](const json::Value& v) { return v.is_string(); })) continue;
        for (const json::Value& v : items) labels.push_back(shorten_text(v.as_string(), 10));
        break;
    }
    if (labels.empty())
        for (std::size_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
    const std::string& unit = series[0]->row->unit;
    std::string y_label;
    if (series.size() == 1)
        y_label = series_label(context.rows, {series[0]->row->name, std::nullopt});
    else
        y_label = unit.empty() || unit == "1" ? "Value" : "Value (" + unit + ")";
    FigureDraft draft;
    if (n <= 40) {
        std::vector<BarSeries> bars;
        for (const NumberSeries* s : series) bars.push_back({s->row->name, {s->values.begin(), s->values.end()}});
        draft.body = category_bar_chart(labels, bars, {}, "Entry", y_label, context.note);
    } else {
        std::vector<Curve> curves;
        for (const NumberSeries* s : series) {
            Curve curve{s->row->name, {}};
            for (std::size_t i = 0; i < n; ++i) curve.points.push_back({true, static_cast<double>(i + 1), s->values[i]});
            curves.push_back(std::move(curve));
        }
        // The x range is 1 to n to match the points at i + 1. There is no marked point, and the
        // last two arguments select discrete points and a linear axis.
        draft.body = curve_plot(curves, {}, 1, static_cast<double>(n), "Entry", y_label, std::nullopt, "",
                                context.note, true, false);
    }
    const std::string names = joined_names(series, ", ");
    draft.title = series.size() == 1 ? computed_phrase(strip_paren_suffix(y_label)) : "The computed " + names;
    std::string values;
    // Only the first series is quoted, up to 8 values; the caption ends the list with an ellipsis
    // from 9 entries on.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 8); ++i)
        values += (i > 0 ? ", " : "") + format_sig(series[0]->values[i], 4);
    draft.caption = "Every entry of " + names + " as computed for your inputs (" + std::to_string(n) + " entries" +
                    (series.size() > 1 ? ", " + series[0]->row->name + " first" : std::string()) + ": " + values +
                    (n >= 9 ? ", ..." : "") + ").";
    return draft;
}

}  // namespace

std::optional<FigureDraft> series_figure(const FigureContext& context) {
    std::vector<NumberSeries> candidates;
    for (const ResultRow& row : context.rows) {
        if (!row.value.is_array()) continue;
        const json::Array& items = row.value.as_array();
        // A single entry makes no series, and lists beyond 400 entries are passed over altogether
        // rather than cut.
        if (items.size() < 2 || items.size() > 400) continue;
        if (auto values = json_number_list(items)) candidates.push_back({&row, std::move(*values)});
    }
    if (candidates.empty()) return std::nullopt;
    for (const NumberSeries& x : candidates) {
        if (x.values.size() < 4) continue;
        // adjacent_find with greater_equal reports the first pair that fails to rise, so 1, 2, 2,
        // 3 is rejected for its repeated 2.
        if (std::adjacent_find(x.values.begin(), x.values.end(), std::greater_equal<>()) != x.values.end()) continue;
        std::vector<const NumberSeries*> ys;
        for (const NumberSeries& y : candidates) {
            if (ys.size() >= 3) break;
            // Whole-numbered lists such as counts or indices are not drawn as y here, though they
            // may serve as x.
            if (y.row->name != x.row->name && y.values.size() == x.values.size() && !whole_numbered(y))
                ys.push_back(&y);
        }
        // The first x in row order that has at least one partner wins, so reordering the result
        // rows can change the figure.
        if (!ys.empty()) return line_plot(context, x, ys);
    }
    return entries_plot(context, candidates);
}

}  // namespace qo
