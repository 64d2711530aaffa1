// The points figure: two-entry vectors of the inputs and the answer drawn
// from the origin, or the rows of a two-column matrix input as points with
// labels, squares, stars and a separating line.
#include <algorithm>
#include <array>
#include <cmath>

#include "figures/figure_readers.h"
#include "figures/live_kinds.h"
#include "figures/plane_scales.h"
#include "qo/core/number_format.h"
#include "qo/figures/figure_inputs.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// A vector comes either from an input or from an answer row. The answer flag decides where its
// unit is looked up, which share of the five places it uses in keep_five and which drawing classes
// it gets.
struct PlaneVector {
    std::string name;
    double a = 0;
    double b = 0;
    bool answer = false;
};

// The drawing code reads entries 0 and 1 of each row, so a series has to be two columns wide.
struct PointSeries {
    std::string name;
    std::vector<std::vector<double>> rows;
};

// In the vectors figure answers cycle through the first three dot classes, which leaves qop-d4 to
// the inputs. The two-column figure uses all four for its row labels.
constexpr const char* dot_classes[] = {"qop-d", "qop-d2", "qop-d3", "qop-d4"};
constexpr const char* line_classes[] = {"qop-c", "qop-c2", "qop-c3"};

std::string pair_text(double a, double b) { return "(" + format_sig(a, 4) + ", " + format_sig(b, 4) + ")"; }

// Answers and inputs live in separate lists, so the flag picks the list to search. A name that is
// not found counts as having no unit.
std::string vector_unit(const FigureContext& context, const PlaneVector& v) {
    if (v.answer) {
        const ResultRow* row = find_row(context.rows, v.name);
        return row != nullptr ? row->unit : std::string();
    }
    const DeclaredInput* d = find_declared(context.declared, v.name);
    return d != nullptr ? d->unit : std::string();
}

// Every answer vector (up to five) stays; the first input vectors fill the
// rest; the kept ones keep their list order.
std::vector<PlaneVector> keep_five(std::vector<PlaneVector> vectors) {
    if (vectors.size() <= 5) return vectors;
    std::size_t answers = 0;
    for (const PlaneVector& v : vectors) answers += v.answer ? 1 : 0;
    // With 2 answers and 6 inputs this gives 3 places to inputs and 2 to answers. With 7 answers
    // the inputs get none and the answers all 5.
    std::size_t inputs_left = 5 - std::min<std::size_t>(answers, 5);
    std::size_t answers_left = 5 - inputs_left;
    std::vector<PlaneVector> kept;
    for (PlaneVector& v : vectors) {
        // A reference, so that the decrement below uses up the share of the matching kind.
        std::size_t& left = v.answer ? answers_left : inputs_left;
        if (left == 0) continue;
        --left;
        kept.push_back(std::move(v));
    }
    return kept;
}

// The leading space lets the result follow straight after the closing quote of an earlier
// attribute.
std::string pixel_pair(const char* xn, double x, const char* yn, double y) {
    return std::string(" ") + xn + "=\"" + svg_fixed1(x) + "\" " + yn + "=\"" + svg_fixed1(y) + "\"";
}

// Expects the input vectors and appends the answers behind them. The list is then narrowed by
// unit, by zero length and to five, in that order, before anything is scaled or drawn.
std::optional<FigureDraft> vectors_figure(const FigureContext& context, std::vector<PlaneVector> vectors) {
    for (const ResultRow& row : context.rows) {
        if (!row.value.is_array() || row.value.as_array().empty() || row.value.as_array().size() > 400) continue;
        auto numbers = json_number_list(row.value.as_array());
        if (numbers && numbers->size() == 2) vectors.push_back({row.name, (*numbers)[0], (*numbers)[1], true});
    }
    // All vectors share one pair of axes, so the unit of the first answer decides which stay.
    // Inputs and later answers with another unit are dropped.
    auto first_answer = std::find_if(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.answer; });
    if (first_answer != vectors.end()) {
        // The unit is copied out before the erase, because erasing can move or destroy the element
        // that first_answer points to.
        const std::string unit = vector_unit(context, *first_answer);
        std::erase_if(vectors, [&](const PlaneVector& v) { return vector_unit(context, v) != unit; });
    }
    std::vector<std::string> zeros;
    // A zero vector would be a line of no length at the origin, so only its name is kept, for the
    // caption. Removing it before keep_five stops it from taking one of the five places.
    std::erase_if(vectors, [&](const PlaneVector& v) {
        if (v.a != 0 || v.b != 0) return false;
        zeros.push_back(v.name);
        return true;
    });
    // Tested after the filters, since they can remove the only answer or leave a single vector.
    // keep_five cannot break this condition again: it keeps at least one answer and five vectors
    // whenever it cuts.
    if (vectors.size() < 2 || std::none_of(vectors.begin(), vectors.end(), [](const PlaneVector& v) { return v.answer; }))
        return std::nullopt;
    vectors = keep_five(std::move(vectors));
    // Each line starts at the origin, so 0 goes into both lists to be counted when the scales are
    // chosen.
    std::vector<double> xs{0};
    std::vector<double> ys{0};
    for (const PlaneVector& v : vectors) {
        xs.push_back(v.a);
        ys.push_back(v.b);
    }
    const auto [sx, sy] = plane_scales(xs, ys);
    std::string svg;
    draw_plot_axes(svg, sx, sy, "First entry", "Second entry", context.note);
    const double ox = axis_position(sx, 0);
    const double oy = axis_position(sy, 0);
    std::string listed;
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        const PlaneVector& v = vectors[i];
        const double x = axis_position(sx, v.a);
        const double y = axis_position(sy, v.b);
        const std::string label = v.name + " " + pair_text(v.a, v.b);
        // The label width is estimated at 7.6 pixels per code point, not per byte, so accented
        // names are not overestimated. An 8-character label counts as 60.8 pixels and goes to the
        // right of its point while x is at most 448.2.
        const double w = 7.6 * static_cast<double>(utf8::length(label));
        const bool right = x + 7 + w <= 516;
        // A label on the left ends 7 pixels before the point, but never ends before w + 4, so its
        // estimated start stays at least 4 pixels inside the left edge.
        const double tx = right ? x + 7 : std::max(x - 7, w + 4);
        // The class index counts all kept vectors, inputs included, so the first answer need not
        // get the first class. The label's height is held at 16 or lower on the page, which keeps
        // the text of high points from leaving the top.
        svg += std::string("<line class=\"") + (v.answer ? line_classes[i % 3] : "qop-c4") + "\"" +
               pixel_pair("x1", ox, "y1", oy) + pixel_pair("x2", x, "y2", y) + "/><circle class=\"" +
               (v.answer ? dot_classes[i % 3] : "qop-d4") + "\"" + pixel_pair("cx", x, "cy", y) +
               " r=\"4.5\"/><text class=\"qop-bt\"" + pixel_pair("x", tx, "y", std::max(y - 7, 16.0)) +
               " text-anchor=\"" + (right ? "start" : "end") + "\">" + svg_escape(label) + "</text>";
        listed += (i > 0 ? ", " : "") + v.name + " = " + pair_text(v.a, v.b);
    }
    FigureDraft draft;
    draft.body = std::move(svg);
    draft.title = "The vectors in the plane";
    draft.caption = "Each vector drawn from the origin: " + listed + " (answers drawn bold).";
    if (!zeros.empty()) {
        std::string z;
        for (std::size_t i = 0; i < zeros.size(); ++i) z += (i > 0 ? ", " : "") + zeros[i];
        draft.caption += " Zero (not drawn): " + z + ".";
    }
    return draft;
}

// Collects the row labels, squares, stars and line first, because the scales must be known before
// any point is placed. Later elements are painted over earlier ones: line, points, squares, then
// stars.
FigureDraft two_column_figure(const FigureContext& context, const PointSeries& data,
                              std::span<const PlaneVector> input_vectors) {
    const std::size_t rows = data.rows.size();
    std::string labels_name;
    std::vector<std::string> labels;
    for (const ResultRow& row : context.rows) {
        // An answer list with one string or number per data row is taken as the labels of those
        // rows. The first match wins, and input vectors are tried only if no answer fits.
        if (!row.value.is_array() || row.value.as_array().size() != rows) continue;
        const json::Array& items = row.value.as_array();
        if (!std::all_of(items.begin(), items.end(), [](const json::Value& v) { return v.is_string() || v.is_number(); }))
            continue;
        labels_name = row.name;
        for (const json::Value& v : items)
            labels.push_back(v.is_string() ? v.as_string() : format_sig(json_finite_number(v).value_or(0), 4));
        break;
    }
    if (labels_name.empty())
        for (const NamedInput& input : context.inputs) {
            auto coerced = coerce_declared(context.declared, input);
            const auto* v = coerced ? coerced->get_if<CoercedInput::Vector>() : nullptr;
            if (v == nullptr || v->values.size() != rows) continue;
            labels_name = input.name;
            for (double x : v->values) labels.push_back(format_sig(x, 4));
            break;
        }
    std::vector<std::string> distinct;
    std::vector<std::size_t> label_index;
    // Numbers the labels by first appearance: 1, -1, 1 gives the distinct labels 1 and -1 and the
    // indexes 0, 1, 0.
    for (const std::string& l : labels) {
        auto it = std::find(distinct.begin(), distinct.end(), l);
        if (it == distinct.end()) {
            distinct.push_back(l);
            // The push may have reallocated the vector and invalidated the iterator, so it is
            // taken again.
            it = distinct.end() - 1;
        }
        label_index.push_back(static_cast<std::size_t>(it - distinct.begin()));
    }
    std::vector<PointSeries> squares;
    for (const ResultRow& row : context.rows)
        if (auto m = json_matrix(row.value); m && (*m)[0].size() == 2) squares.push_back({row.name, std::move(*m)});
    for (const NamedInput& input : context.inputs) {
        // The main matrix is already drawn as points. Other two-column inputs become squares only
        // up to 20 rows.
        if (input.name == data.name) continue;
        auto coerced = coerce_declared(context.declared, input);
        const auto* m = coerced ? coerced->get_if<CoercedInput::Matrix>() : nullptr;
        if (m != nullptr && !m->rows.empty() && m->rows[0].size() == 2 && m->rows.size() <= 20)
            squares.push_back({input.name, m->rows});
    }
    const PlaneVector* w = nullptr;
    std::vector<const PlaneVector*> stars;
    // The first two-entry input named w supplies the coefficients of the separating line. Inputs
    // with other names are drawn as stars.
    for (const PlaneVector& v : input_vectors) {
        if (v.name == "w") {
            if (w == nullptr) w = &v;
        } else {
            stars.push_back(&v);
        }
    }
    std::optional<double> b;
    for (const NamedInput& input : context.inputs) {
        if (input.name != "b") continue;
        if (auto text = input_value_text(input.value))
            if (auto q = read_quantity_text(*text)) b = q->first;
        // Only the first input named b is considered. If its text cannot be read as a quantity, b
        // stays empty and there is no line.
        break;
    }
    const bool line = w != nullptr && b.has_value();

    // Points, squares and stars set the scales. The line is left out, so a steep one cannot
    // stretch the axes, and the clip path below cuts it off instead.
    std::vector<double> xs;
    std::vector<double> ys;
    auto add = [&](double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
    };
    for (const auto& r : data.rows) add(r[0], r[1]);
    for (const PointSeries& s : squares)
        for (const auto& r : s.rows) add(r[0], r[1]);
    for (const PlaneVector* s : stars) add(s->a, s->b);
    const auto [sx, sy] = plane_scales(xs, ys);
    std::string svg;
    draw_plot_axes(svg, sx, sy, "First column", "Second column", context.note);
    // The clip rectangle spans x 96 to 504 and y 44 to 278. Everything up to the closing group tag
    // is confined to it.
    svg += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
           "<g clip-path=\"url(#CLIPID)\">";
    if (line) {
        const double w1 = w->a;
        const double w2 = w->b;
        std::optional<std::array<double, 4>> ends;
        // Solves w1 x + w2 y + b = 0 for y at both ends of the x axis. With w = (1, 2), b = -4 and
        // x from 0 to 10 the ends are (0, 2) and (10, -3). When w2 is practically zero the line is
        // vertical at x = -b / w1, so w = (2, 0) and b = -6 give x = 3.
        if (std::fabs(w2) > 1e-300)
            ends = {{sx.lo, -(w1 * sx.lo + *b) / w2, sx.hi, -(w1 * sx.hi + *b) / w2}};
        else if (std::fabs(w1) > 1e-300)
            ends = {{-*b / w1, sy.lo, -*b / w1, sy.hi}};
        if (ends)
            svg += "<line class=\"qop-c4\" stroke-dasharray=\"6 4\"" +
                   pixel_pair("x1", axis_position(sx, (*ends)[0]), "y1", axis_position(sy, (*ends)[1])) +
                   pixel_pair("x2", axis_position(sx, (*ends)[2]), "y2", axis_position(sy, (*ends)[3])) + "/>";
    }
    // When labels exist there is exactly one per row, so label_index[i] is in range. A fifth
    // distinct label shares the class of the first.
    for (std::size_t i = 0; i < rows; ++i)
        svg += std::string("<circle class=\"") + (labels.empty() ? "qop-d" : dot_classes[label_index[i] % 4]) + "\"" +
               pixel_pair("cx", axis_position(sx, data.rows[i][0]), "cy", axis_position(sy, data.rows[i][1])) +
               " r=\"5\"/>";
    // Subtracting 6 centres the 12 by 12 square on its point, since a rectangle is placed by its
    // corner.
    for (const PointSeries& s : squares)
        for (std::size_t i = 0; i < s.rows.size() && i < 40; ++i)
            svg += "<rect class=\"qop-k\"" +
                   pixel_pair("x", axis_position(sx, s.rows[i][0]) - 6, "y", axis_position(sy, s.rows[i][1]) - 6) +
                   " width=\"12\" height=\"12\"/>";
    for (const PlaneVector* s : stars) {
        const double x = axis_position(sx, s->a);
        const double y = axis_position(sy, s->b);
        const std::string x2 = svg_fixed1(x + 8), x3 = svg_fixed1(x - 8);
        const std::string y2 = svg_fixed1(y + 6), y3 = svg_fixed1(y - 3);
        // Draws a five-pointed star in one stroke: top, lower right, upper left, upper right,
        // lower left and back to the top.
        svg += "<path class=\"qop-m\" d=\"M" + svg_fixed1(x) + "," + svg_fixed1(y - 9) + " L" + x2 + "," + y2 + " L" +
               x3 + "," + y3 + " L" + x2 + "," + y3 + " L" + x3 + "," + y2 + " Z\"/>";
    }
    svg += "</g>";
    // Written after the group is closed, so the legend is not clipped. Beyond four labels the
    // classes repeat and a legend could not tell them apart.
    if (!labels.empty() && distinct.size() <= 4) {
        std::vector<LegendItem> legend;
        for (std::size_t k = 0; k < distinct.size(); ++k)
            legend.push_back({labels_name + " " + distinct[k], dot_classes[k % 4]});
        right_legend(svg, legend);
    }
    FigureDraft draft;
    draft.body = std::move(svg);
    draft.title = "The points of " + data.name + " in the plane";
    draft.caption = "The " + std::to_string(rows) + " rows of " + data.name + " as points (first column across, second up)";
    if (!labels.empty()) draft.caption += ", coloured by " + labels_name;
    draft.caption += ".";
    for (const PointSeries& s : squares)
        draft.caption += " Squares: " + s.name + " (" + std::to_string(s.rows.size()) + " points).";
    for (const PlaneVector* s : stars) draft.caption += " Star: " + s->name + " = " + pair_text(s->a, s->b) + ".";
    if (line) draft.caption += " Line: where w.x + b = 0.";
    return draft;
}

}  // namespace

// Sorts the inputs into one main matrix and any two-entry vectors. With a matrix the vectors
// become its stars and line, without one they are compared with the answers. Inputs that cannot be
// coerced are ignored.
std::optional<FigureDraft> points_figure(const FigureContext& context) {
    std::optional<PointSeries> data;
    std::vector<PlaneVector> input_vectors;
    for (const NamedInput& input : context.inputs) {
        auto coerced = coerce_declared(context.declared, input);
        if (!coerced) continue;
        if (const auto* m = coerced->get_if<CoercedInput::Matrix>()) {
            // The first two-column matrix with 3 to 400 rows becomes the main one. Others can
            // still appear as squares.
            if (!data && !m->rows.empty() && m->rows[0].size() == 2 && m->rows.size() >= 3 && m->rows.size() <= 400)
                data = PointSeries{input.name, m->rows};
        } else if (const auto* v = coerced->get_if<CoercedInput::Vector>()) {
            if (v->values.size() == 2) input_vectors.push_back({input.name, v->values[0], v->values[1], false});
        }
    }
    // One input declared as edges rules out this figure, even when a suitable matrix was found.
    for (const NamedInput& input : context.inputs)
        if (const DeclaredInput* d = find_declared(context.declared, input.name); d != nullptr && d->type == "edges")
            return std::nullopt;
    if (data) return two_column_figure(context, *data, input_vectors);
    return vectors_figure(context, std::move(input_vectors));
}

}  // namespace qo
