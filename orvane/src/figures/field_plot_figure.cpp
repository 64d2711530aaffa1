// The field plot of Ne over the numbers of breeding males (x) and females
// (y) around the values given: one re-run per cell, shaded by its value,
// iso-lines traced through the cells and labelled once, a colour bar, and
// the given point ringed.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "figkit/svg_text.h"
#include "figures/effective_size_builders.h"
#include "figures/field_shading.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/axis.h"
#include "orvane/figkit/field_plot.h"
#include "orvane/figkit/point_helpers.h"
#include "qo/pack/pack.h"

namespace orvane::figures {

namespace {

using figkit::Point;
using qo::format_sig;
using qo::svg_fixed1;
using qo::svg_fixed2;

// Each cell costs one model run, so these caps decide how much of the solve budget a field can
// need: two full grids take 21 x 15 = 315 runs.
constexpr std::size_t max_columns = 21;  // along x (N_m)
constexpr std::size_t max_rows = 15;     // along y (N_f)
// The box runs from x = 78 to 418 and from y = 20 to 298. field_plot and colour_bar repeat these
// numbers as literals in their markup, as do the axis titles at the midpoints 248 and 159, so a
// change here must be carried over there.
constexpr double box_left = 78, box_width = 340, box_top = 20, box_height = 278;
constexpr double box_bottom = box_top + box_height;

// A value of the request: its numeric input, else its output, else the raw input.
std::optional<double> given_value(const qo::FigureRequest& request, std::string_view name) {
    if (std::optional<double> si = si_value(request.solved, name)) return si;
    if (std::optional<double> out = qo::result_number(request.solved, name)) return out;
    std::optional<qo::CoercedInput> input = qo::read_input(request, name);
    if (!input) return std::nullopt;
    // A raw number that is infinite or NaN counts as absent, because it could not be placed on an
    // axis.
    if (const auto* number = input->get_if<qo::CoercedInput::Number>())
        return std::isfinite(number->value) ? std::optional(number->value) : std::nullopt;
    if (const auto* integer = input->get_if<qo::CoercedInput::Integer>()) return static_cast<double>(integer->value);
    return std::nullopt;
}

// Looks the symbol up in the pack's declaration of this procedure, and axis_grid receives the
// answer. An unknown procedure or symbol counts as not integer.
bool declared_integer(const qo::FigureRequest& request, std::string_view name) {
    const qo::Procedure* procedure = request.pack.find_procedure(request.key);
    if (procedure == nullptr) return false;
    for (const auto& input : procedure->inputs)
        if (input.symbol == name) return input.type == "integer";
    return false;
}

// Spans half to one and a half times the value, so 20 gives 10 to 30. Taking min and max keeps the
// ends in order for negatives: -10 gives -15 to -5. Zero needs its own range because scaling it
// would give no width.
std::pair<double, double> value_range(double v) {
    if (v == 0) return {-1, 1};
    return {std::min(0.5 * v, 1.5 * v), std::max(0.5 * v, 1.5 * v)};
}

// From the smaller to the larger end of the grid, widened when empty.
std::pair<double, double> axis_span(const std::vector<double>& grid) {
    // Looks at the two ends only, which relies on the grid running in one direction.
    double lo = std::min(grid.front(), grid.back());
    double hi = std::max(grid.front(), grid.back());
    // Written as a negation so that a NaN width is caught too. A grid stuck at 5 widens to 4.5 to
    // 5.5, and one stuck at 0 to -1 to 1. Without this, px and py would divide by zero.
    if (!(hi - lo > 0) || !std::isfinite(hi - lo)) {
        const double out = lo == 0 ? 1 : 0.1 * std::abs(lo);
        lo -= out;
        hi += out;
    }
    return {lo, hi};
}

// One step of the colour bar.
std::string bar_step(const Shade& shade, double y) {
    // Steps are 14.3 high but set 278 / 20 = 13.9 apart, so neighbours overlap slightly and no gap
    // shows between them.
    return std::string("<rect class=\"") + shade.class_name + "\" x=\"440\" y=\"" + svg_fixed1(y) +
           "\" width=\"14\" height=\"14.3\" fill-opacity=\"" + svg_fixed2(shade.opacity) + "\"/>";
}

// Maps data values to pixels. The four limits must be set from the grids before px, py or pixel is
// used; until then they describe a 0 to 1 range.
struct FieldLayout {
    std::vector<double> xs, ys;
    double xlo = 0, xhi = 1, ylo = 0, yhi = 1;

    double px(double x) const { return box_left + box_width * (x - xlo) / (xhi - xlo); }
    // SVG y grows downwards, so the value is subtracted from the bottom edge: ylo lands at 298 and
    // yhi at 20.
    double py(double y) const { return box_bottom - box_height * (y - ylo) / (yhi - ylo); }
    Point pixel(std::size_t i, std::size_t j) const { return {px(xs[i]), py(ys[j])}; }
};

// The edges of cell i along one grid: half cells at the borders.
std::pair<double, double> cell_edges(const std::vector<double>& grid, std::size_t i) {
    // Inner edges lie halfway between grid values, so neighbours share an edge. For the grid 10,
    // 12, 14 the cells are 10 to 11, 11 to 13 and 13 to 14.
    const double from = i == 0 ? grid[0] : (grid[i - 1] + grid[i]) / 2;
    const double to = i + 1 == grid.size() ? grid[i] : (grid[i] + grid[i + 1]) / 2;
    return {from, to};
}

std::string cell_rects(const FieldLayout& layout, const figkit::FieldGrid& cells, const Scale& scale) {
    std::string svg;
    for (std::size_t i = 0; i < layout.xs.size(); ++i) {
        const auto [x_from, x_to] = cell_edges(layout.xs, i);
        for (std::size_t j = 0; j < layout.ys.size(); ++j) {
            // A cell without a value draws nothing, which leaves the blank spot the caption
            // explains.
            if (!cells[i][j]) continue;
            const auto [y_from, y_to] = cell_edges(layout.ys, j);
            const double left = layout.px(x_from), right = layout.px(x_to);
            const double lower = layout.py(y_from), upper = layout.py(y_to);
            // The smaller coordinate and the absolute difference give a valid rectangle in either
            // grid direction; this matters for y, where the lower edge has the larger pixel value.
            svg += std::string("<rect class=\"") + shade_of(scale, *cells[i][j]).class_name + "\" x=\"" +
                   svg_fixed1(std::min(left, right)) + "\" y=\"" + svg_fixed1(std::min(lower, upper)) +
                   "\" width=\"" + svg_fixed1(std::abs(right - left)) + "\" height=\"" +
                   svg_fixed1(std::abs(lower - upper)) + "\" fill-opacity=\"" +
                   svg_fixed2(shade_of(scale, *cells[i][j]).opacity) + "\" shape-rendering=\"crispEdges\"/>";
        }
    }
    return svg;
}

// One level's drawn path together with the segment midpoints where its label could go.
struct IsoLine {
    std::string path;
    std::vector<Point> candidates;
};

// The crossings of one level with the four edges of every square of present cells.
IsoLine trace_level(const FieldLayout& layout, const figkit::FieldGrid& cells, double level) {
    IsoLine line;
    std::string data;
    for (std::size_t i = 0; i + 1 < layout.xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < layout.ys.size(); ++j) {
            // The corners run round the square, so each one and its successor, with the last
            // wrapping to the first, form an edge.
            const std::pair<std::size_t, std::size_t> corners[] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            // Interpolation needs four values, so a line breaks off next to a blank cell.
            if (!std::ranges::all_of(corners, [&](const auto& c) { return cells[c.first][c.second].has_value(); }))
                continue;
            std::vector<Point> crossings;
            for (std::size_t k = 0; k < 4; ++k) {
                const auto [ia, ja] = corners[k];
                const auto [ib, jb] = corners[(k + 1) % 4];
                const double a = *cells[ia][ja], b = *cells[ib][jb];
                // An edge counts when its ends lie on opposite sides of the level, or when it
                // starts exactly on the level and leaves it. A corner on the level is thus counted
                // by the edge that starts there, not also by the one that ends there. Either case
                // implies a != b, so the division below is never by zero.
                if (!((a - level) * (b - level) < 0 || (a == level && b != level))) continue;
                const Point pa = layout.pixel(ia, ja), pb = layout.pixel(ib, jb);
                // Linear interpolation along the edge: level 5 between a = 4 and b = 8 gives f =
                // 0.25, a quarter of the way from pa to pb.
                const double f = (level - a) / (b - a);
                crossings.push_back({pa.x + f * (pb.x - pa.x), pa.y + f * (pb.y - pa.y)});
            }
            // A level that merely touches one corner yields a single crossing and no segment.
            if (crossings.size() < 2) continue;
            const auto segment = [&](const Point& p, const Point& q) {
                data += "M" + svg_fixed1(p.x) + "," + svg_fixed1(p.y) + " L" + svg_fixed1(q.x) + "," +
                        svg_fixed1(q.y) + " ";
            };
            segment(crossings[0], crossings[1]);
            // Four crossings mean a saddle, with opposite corners on the same side of the level.
            // The crossings are joined in edge order, first with second and third with fourth.
            if (crossings.size() == 4) segment(crossings[2], crossings[3]);
            const Point mid{(crossings[0].x + crossings[1].x) / 2, (crossings[0].y + crossings[1].y) / 2};
            // Keeps label positions clear of the box edges: 20 units on the left, 24 on the right,
            // 16 at the top and 8 at the bottom.
            if (mid.x > 98 && mid.x < 394 && mid.y > 36 && mid.y < 290) line.candidates.push_back(mid);
        }
    // A level that crosses no square leaves the path empty, and the caller can append it as it is.
    // Otherwise the trailing space of the last segment is cut.
    if (!data.empty()) {
        data.pop_back();
        line.path = "<path class=\"qop-c4\" style=\"stroke-width:1.3\" d=\"" + data + "\"/>";
    }
    return line;
}

std::string tick_labels(const FieldLayout& layout) {
    std::string svg;
    for (double v : figkit::axis_ticks(figkit::Axis{layout.xlo, layout.xhi, box_left, box_left + box_width, false}))
        svg += "<text class=\"qop-t\" x=\"" + svg_fixed1(layout.px(v)) + "\" y=\"318\" text-anchor=\"middle\">" +
               figkit::xml_escape(format_sig(v, 4)) + "</text>";
    // The bottom edge is passed first, matching the upward direction of py. Adding 5 lowers the
    // text baseline so that the digits centre on their tick.
    for (double v : figkit::axis_ticks(figkit::Axis{layout.ylo, layout.yhi, box_bottom, box_top, false}))
        svg += "<text class=\"qop-t\" x=\"70\" y=\"" + svg_fixed1(layout.py(v) + 5) + "\" text-anchor=\"end\">" +
               figkit::xml_escape(format_sig(v, 4)) + "</text>";
    return svg;
}

std::string value_text(double y_far, double y_near, std::string_view text) {
    // The bar's right edge is at 454. Text that would start left of it goes to y_near, above or
    // below the bar; text that starts clear of it stays at y_far, beside the bar's end.
    const double x = figkit::label_start_x(440, 14, text);
    return "<text class=\"qop-t\" x=\"" + svg_fixed1(x) + "\" y=\"" + qo::svg_shortest(x < 454 ? y_near : y_far) +
           "\" text-anchor=\"start\"" + qo::svg_font_size(11) + ">" + figkit::xml_escape(text) + "</text>";
}

std::string colour_bar(const Scale& scale) {
    std::string svg;
    for (int k = 0; k < 20; ++k) {
        // Dividing by 19, not 20, makes the first step exactly scale.lo and the last exactly
        // scale.hi, the two values written at the ends.
        const double f = k / 19.0;
        // The steps follow the shading mode: with lo = 1 and hi = 100, the position f = 0.5 would
        // mean 10 on a logarithmic scale and 50.5 on a linear one.
        const double v = scale.mode == Shading::logarithmic ? scale.lo * std::pow(scale.hi / scale.lo, f)
                                                            : scale.lo + f * (scale.hi - scale.lo);
        // Steps stack upwards from the bottom, with the top of the last one at 298 - 278 = 20.
        svg += bar_step(shade_of(scale, v), box_bottom - box_height * (k + 1) / 20.0);
    }
    svg += "<rect class=\"qop-f\" x=\"440\" y=\"20\" width=\"14\" height=\"278\"/>";
    svg += value_text(30, 16, format_sig(scale.hi, 4));
    svg += value_text(298, 312, format_sig(scale.lo, 4));
    svg += "<text class=\"qop-lt\" x=\"465\" y=\"330.0\" text-anchor=\"middle\"" + qo::svg_font_size(11) + ">Ne</text>";
    return svg;
}

bool within(double v, double lo, double hi) {
    // The slack lets a point on the border count as inside despite rounding; for hi = 30 it is
    // 3e-11.
    const double slack = 1e-12 * std::max(std::abs(hi), 1e-300);
    return v >= lo - slack && v <= hi + slack;
}

std::string marked_point(Point at, double z0) {
    const std::string label = "Ne = " + format_sig(z0, 4);
    // Estimates the label width at 9 units per character, so "Ne = 37.5" takes 81. The label goes
    // right of the point only if it ends by x = 418, here for points up to x = 325, and otherwise
    // flips to the left.
    const double w = 9 * static_cast<double>(figkit::char_count(label));
    const bool right = at.x + 12 + w <= box_left + box_width;
    const double text_x = right ? at.x + 12 : at.x - 12;
    const double box_x = right ? at.x + 9 : at.x - 15 - w;
    // The label normally sits above the point. For points higher than y = 46 it moves below, so it
    // does not run into the top of the box.
    const double text_y = at.y - 12 < 34 ? at.y + 22 : at.y - 12;
    const std::string cx = svg_fixed1(at.x), cy = svg_fixed1(at.y);
    return "<circle class=\"qop-k\" cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"8\"/><circle class=\"qop-m\" cx=\"" + cx +
           "\" cy=\"" + cy + "\" r=\"4\"/><rect class=\"qop-ka\" x=\"" + svg_fixed1(box_x) + "\" y=\"" +
           svg_fixed1(text_y - 15) + "\" width=\"" + svg_fixed1(w + 6) + "\" height=\"20\"/><text class=\"qop-mt\" x=\"" +
           svg_fixed1(text_x) + "\" y=\"" + svg_fixed1(text_y) + "\" text-anchor=\"" + (right ? "start" : "end") +
           "\">" + figkit::xml_escape(label) + "</text>";
}

}  // namespace

// Builds the grids, checks the budget, solves the cells, then derives scale, axes, iso-lines and
// markup in that order. Each stage needs the one before it.
std::optional<qo::Figure> field_plot(qo::FigureRequest& request) {
    std::optional<double> x0 = given_value(request, "N_m");
    std::optional<double> y0 = given_value(request, "N_f");
    std::optional<double> z0 = given_value(request, "Ne");
    if (!x0 || !y0 || !z0) return std::nullopt;
    FieldLayout layout;
    const auto [xa, xb] = value_range(*x0);
    const auto [ya, yb] = value_range(*y0);
    layout.xs = figkit::axis_grid(xa, xb, max_columns, declared_integer(request, "N_m"));
    layout.ys = figkit::axis_grid(ya, yb, max_rows, declared_integer(request, "N_f"));
    const std::size_t nx = layout.xs.size(), ny = layout.ys.size();
    // The difference is unsigned, so a budget already used up is set to 0 here; a plain
    // subtraction would wrap to a huge number.
    const std::size_t left = request.solve_limit > request.solves_used ? request.solve_limit - request.solves_used : 0;
    // The field is drawn whole or not at all: with 300 runs left, a 21 x 15 grid is refused before
    // its first run.
    if (nx < 2 || ny < 2 || nx * ny > left) return std::nullopt;

    figkit::FieldGrid cells(nx, std::vector<std::optional<double>>(ny));
    // The first index follows N_m and the second N_f, the same order that cell_rects and
    // trace_level use.
    for (std::size_t i = 0; i < nx; ++i)
        for (std::size_t j = 0; j < ny; ++j) cells[i][j] = figkit::solve_field_cell(request, layout.xs[i], layout.ys[j]);
    const std::vector<double> values = figkit::collect_field_values(cells);
    if (values.size() < 4) return std::nullopt;
    const Scale scale = field_scale(values);
    // Must come before the first call of px or py, which is the given point just below.
    std::tie(layout.xlo, layout.xhi) = axis_span(layout.xs);
    std::tie(layout.ylo, layout.yhi) = axis_span(layout.ys);
    const Point given{layout.px(*x0), layout.py(*y0)};

    const std::vector<double> levels = field_levels(scale);
    std::string lines;
    std::vector<PlacedLabel> placed;
    for (double level : levels) {
        // Each label is placed with the earlier labels and the given point known, so the order of
        // levels affects where labels end up. A level that gets no position keeps its line but has
        // no text.
        IsoLine line = trace_level(layout, cells, level);
        lines += line.path;
        std::string text = format_sig(level, 4);
        if (std::optional<Point> at = place_label(std::move(line.candidates), text, placed, given))
            placed.push_back({*at, std::move(text)});
    }

    // Cells and lines are clipped to the box. Labels, ticks and the frame are appended afterwards
    // and so lie on top, unclipped.
    std::string body = "<clipPath id=\"CLIPID\"><rect x=\"78\" y=\"20\" width=\"340\" height=\"278\"/></clipPath>"
                       "<g clip-path=\"url(#CLIPID)\">" +
                       cell_rects(layout, cells, scale) + lines + "</g>";
    for (const PlacedLabel& label : placed)
        body += "<text class=\"qop-t\" x=\"" + svg_fixed1(label.at.x) + "\" y=\"" + svg_fixed1(label.at.y - 3) +
                "\" text-anchor=\"middle\"" + qo::svg_font_size(11) + ">" + figkit::xml_escape(label.text) + "</text>";
    body += tick_labels(layout);
    body += "<rect class=\"qop-f\" x=\"78\" y=\"20\" width=\"340\" height=\"278\"/>";
    body += "<text class=\"qop-l\" x=\"248.0\" y=\"346\" text-anchor=\"middle\">" +
            figkit::xml_escape(figkit::truncate_text(figkit::input_axis_label(request, "N_m"), 44)) + "</text>";
    body += "<text class=\"qop-l\" transform=\"translate(16,159.0) rotate(-90)\" text-anchor=\"middle\">" +
            figkit::xml_escape(figkit::truncate_text(figkit::input_axis_label(request, "N_f"), 34)) + "</text>";
    body += colour_bar(scale);
    // The marker is not clipped, so it is drawn only when the given point lies within both axes.
    if (within(*x0, layout.xlo, layout.xhi) && within(*y0, layout.ylo, layout.yhi)) body += marked_point(given, *z0);

    const std::string levels_text = levels.empty() ? "" : "; iso-lines at Ne = " + figkit::join(figkit::sig_texts(levels));
    const std::string blank_text = figkit::has_blank_cell(cells) ? "; blank cells: inputs the model refuses" : "";
    return qo::make_figure(
        request, "field", "Effective population size over the numbers of breeding males and females",
        "Ne (" + figkit::short_meaning(request, "Ne") + ") over N_m from " + format_sig(layout.xs.front(), 4) +
            " to " + format_sig(layout.xs.back(), 4) + " and N_f from " + format_sig(layout.ys.front(), 4) + " to " +
            format_sig(layout.ys.back(), 4) + ": each of the " + std::to_string(nx) + " x " + std::to_string(ny) +
            " cells is one run of the model, shaded by its value (light " + format_sig(scale.lo, 4) + " to dark " +
            format_sig(scale.hi, 4) + ")" + levels_text + blank_text + ". Marked: the inputs given, N_m = " +
            format_sig(*x0, 4) + ", N_f = " + format_sig(*y0, 4) + ", Ne = " + format_sig(*z0, 4) + ".",
        body, 360);
}

}  // namespace orvane::figures
