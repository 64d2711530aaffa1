// The network figure: the edges of an "edges" input (or of outputs named
// after edges) between nodes on an ellipse or at given coordinates, with the
// nodes the answer names filled and those the other inputs name ringed.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "figures/live_kinds.h"
#include "figures/plane_scales.h"
#include "qo/core/number_format.h"
#include "qo/figures/figure_inputs.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "qo/json/json_writer.h"

namespace qo {
namespace {

// Draws a graph from an edge list found in the inputs or, failing that, in the result rows. The
// edges fix the node list, and everything after it is matched against those node names as text:
// coordinates, filled nodes, ringed nodes and the labels below. Positions are worked out next,
// then the SVG is written with edges first and nodes over them. The title and caption come last
// because they report what was really drawn.
struct Edge {
    std::string from;
    std::string to;
    std::optional<double> weight;
};

struct Point {
    double x = 0;
    double y = 0;
};

bool contains(std::span<const std::string> list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::optional<int64_t> integer_text(const json::Value& value) {
    if (!value.is_number()) return std::nullopt;
    const std::string& text = value.number_text();
    int64_t v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// Brings strings and integers to one text form, so that an answer of 7 matches a node named "7".
std::optional<std::string> item_text(const json::Value& value) {
    if (value.is_string()) return value.as_string();
    if (auto v = integer_text(value)) return std::to_string(*v);
    return std::nullopt;
}

// A node name read as a row number: digits, one leading "+" allowed.
std::optional<uint64_t> row_number(std::string_view name) {
    if (name.starts_with('+')) name.remove_prefix(1);
    // Checked by hand so that a sign or a letter refuses the name. Leading zeros pass, so "007" is
    // row 7, and a number too large for 64 bits is refused by the conversion below.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    uint64_t v = 0;
    auto res = std::from_chars(name.data(), name.data() + name.size(), v);
    if (res.ec != std::errc() || res.ptr != name.data() + name.size()) return std::nullopt;
    return v;
}

std::vector<std::string> split_node_names(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is closed like the others. "a, b;c" gives
    // a, b and c; the empty piece between the comma and the space is dropped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != ';' && text[i] != ' ') continue;
        std::string_view piece = text.substr(start, i - start);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
        if (!piece.empty()) pieces.emplace_back(piece);
        start = i + 1;
    }
    return pieces;
}

}  // namespace

std::optional<FigureDraft> network_figure(const FigureContext& context) {
    std::vector<Edge> edges;
    std::string edges_name;
    bool from_input = false;
    for (const NamedInput& input : context.inputs) {
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr || d->type != "edges") continue;
        // An input that does not coerce to edges is passed over, and the search goes on to the
        // next one.
        auto coerced = coerce_declared(context.declared, input);
        const auto* list = coerced ? coerced->get_if<CoercedInput::Edges>() : nullptr;
        if (list == nullptr) continue;
        for (const InputEdge& e : list->edges) edges.push_back({e.node_a, e.node_b, e.weight});
        edges_name = input.name;
        // An empty edge list does not count as an input graph, so the result rows are searched
        // instead.
        from_input = !edges.empty();
        break;
    }
    if (!from_input) {
        edges.clear();
        bool found = false;
        for (const ResultRow& row : context.rows) {
            if (row.name.find("edge") == std::string::npos || !row.value.is_array()) continue;
            const json::Array& items = row.value.as_array();
            for (std::size_t i = 0; i < items.size() && i < 60; ++i) {
                const json::Value& item = items[i];
                // One item that is not an array of at least two members ends the whole figure,
                // since a graph with an edge left out would mislead.
                if (!item.is_array() || item.as_array().size() < 2) return std::nullopt;
                // A name that is not a string is taken as its JSON text, so the pair [0, 1] joins
                // the nodes "0" and "1". Members after the second are not read, and these edges
                // carry no weight.
                auto name = [](const json::Value& v) { return v.is_string() ? v.as_string() : json::to_text(v); };
                edges.push_back({name(item.as_array()[0]), name(item.as_array()[1]), std::nullopt});
            }
            edges_name = row.name;
            found = true;
        }
        if (!found) return std::nullopt;
    }
    if (edges.empty() || edges.size() > 60) return std::nullopt;
    // Nodes are listed in the order in which the edges first name them: a-b, b-c gives a, b, c. On
    // the ellipse they are placed in this order.
    std::vector<std::string> nodes;
    for (const Edge& e : edges)
        for (const std::string* name : {&e.from, &e.to})
            if (!contains(nodes, *name)) nodes.push_back(*name);
    // More nodes than this would crowd the canvas. From here on n is between 1 and 32.
    if (nodes.size() > 32) return std::nullopt;
    const std::size_t n = nodes.size();

    std::optional<std::vector<std::vector<double>>> coordinates;
    for (const NamedInput& input : context.inputs) {
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr || d->type != "matrix") continue;
        auto coerced = coerce_declared(context.declared, input);
        const auto* m = coerced ? coerced->get_if<CoercedInput::Matrix>() : nullptr;
        // Only a matrix with two columns can give x and y. The width is tested on the first row,
        // so this relies on the coerced rows being equally long.
        if (m == nullptr || m->rows.empty() || m->rows[0].size() != 2) continue;
        // Node names must be row numbers counted from 0, each inside the matrix. One name that is
        // not, such as "A", rules the matrix out and leaves the nodes on the ellipse.
        const bool all_rows = std::all_of(nodes.begin(), nodes.end(), [&](const std::string& name) {
            auto k = row_number(name);
            return k && *k < m->rows.size();
        });
        // There is no break, so the last matrix that fits is the one used.
        if (all_rows) coordinates = m->rows;
    }

    std::vector<std::string> filled;
    std::vector<std::string> ringed;
    std::string labels_name;
    std::vector<std::string> labels;
    static constexpr std::string_view mark_words[] = {"best", "most", "node", "nearest", "farthest"};
    for (const ResultRow& row : context.rows) {
        std::optional<std::string> single;
        if (row.value.is_string()) single = row.value.as_string();
        else if (auto v = integer_text(row.value)) single = std::to_string(*v);
        if (single) {
            // A single value can equal a node name by chance, for instance a count of 3. It fills
            // a node only when the output's name also holds one of the mark words.
            const bool named = std::any_of(std::begin(mark_words), std::end(mark_words),
                                           [&](std::string_view w) { return row.name.find(w) != std::string::npos; });
            if (named && contains(nodes, *single)) filled.push_back(*single);
            continue;
        }
        if (!row.value.is_array()) continue;
        const json::Array& items = row.value.as_array();
        if (items.empty() || items.size() > 64) continue;
        std::vector<std::optional<std::string>> texts;
        for (const json::Value& item : items) texts.push_back(item_text(item));
        const bool all_names = std::all_of(texts.begin(), texts.end(), [&](const auto& t) { return t && contains(nodes, *t); });
        auto numbers = json_number_list(items);
        if (items.size() == n && numbers && labels_name.empty()) {
            // As many numbers as nodes, all of them node names, look like an ordering of the nodes
            // and not like a value per node. With nodes 0 to 3, [2, 0, 1, 3] is skipped while [0,
            // 5, 7, 9] becomes labels.
            if (all_names) continue;
            labels_name = row.name;
            for (double v : *numbers) labels.push_back(format_sig(v, 3));
        } else if (items.size() < n && all_names) {
            // A shorter list made up only of node names, such as a path or a chosen subset, fills
            // those nodes, each one once.
            for (const auto& t : texts)
                if (!contains(filled, *t)) filled.push_back(*t);
        }
    }
    for (const NamedInput& input : context.inputs) {
        // The edge input names every node, so it would say nothing about which ones matter.
        if (input.name == edges_name) continue;
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr) continue;
        std::vector<std::string> pieces;
        const auto text = input_value_text(input.value);
        if (d->type == "text" || d->type == "integer" || d->type == "vector") {
            if (text) pieces = split_node_names(*text);
        } else if (d->type == "number" && text) {
            std::string_view whole = *text;
            while (!whole.empty() && std::isspace(static_cast<unsigned char>(whole.front()))) whole.remove_prefix(1);
            while (!whole.empty() && std::isspace(static_cast<unsigned char>(whole.back()))) whole.remove_suffix(1);
            // A plain number is kept whole after trimming, not split at separators as the other
            // types are.
            pieces = {std::string(whole)};
        }
        // An input with as many pieces as there are nodes singles nothing out, so it rings none.
        if (pieces.empty() || pieces.size() >= n) continue;
        // Every piece has to be a node; a sentence that happens to hold one node name is ignored.
        if (!std::all_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return contains(nodes, p); }))
            continue;
        for (const std::string& p : pieces)
            if (!contains(ringed, p)) ringed.push_back(p);
    }

    std::vector<Point> at(n);
    if (coordinates) {
        std::vector<double> xs;
        std::vector<double> ys;
        for (const std::string& name : nodes) {
            // Reading the row number without a test is valid because the matrix was accepted only
            // after all names passed row_number and the range check.
            const auto& row = (*coordinates)[*row_number(name)];
            xs.push_back(row[0]);
            ys.push_back(row[1]);
        }
        const auto [sx, sy] = plane_scales(xs, ys);
        for (std::size_t i = 0; i < n; ++i) at[i] = {axis_position(sx, xs[i]), axis_position(sy, ys[i])};
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            // Starts at minus a quarter turn, which is the top because SVG y grows downwards, and
            // goes clockwise. With four nodes the first lies at (300, 56), the second at (436.25,
            // 165) and the third at (300, 274).
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n) - std::numbers::pi / 2;
            at[i] = {300 + 136.25 * std::cos(a), 165 + 109 * std::sin(a)};
        }
    }
    // The search finds its node every time, since the node list was built from these same edges.
    auto position = [&](const std::string& name) {
        return at[static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), name) - nodes.begin())];
    };
    // Up to 16 nodes get radius 13; 17 to 32 get 9 so that neighbours on the ellipse keep apart.
    const bool radius13 = n <= 16;
    const double r = radius13 ? 13 : 9;
    // Beyond 30 edges the weights would cover each other, so none is written.
    const bool weights_drawn = edges.size() <= 30;
    bool any_weight_drawn = false;

    std::string svg;
    plot_note(svg, context.note);
    // SVG paints in document order: the lines must come before the circles, or they would run
    // across the node names.
    for (const Edge& e : edges) {
        const Point a = position(e.from);
        const Point b = position(e.to);
        svg += "<line class=\"qop-k\" x1=\"" + svg_fixed1(a.x) + "\" y1=\"" + svg_fixed1(a.y) + "\" x2=\"" +
               svg_fixed1(b.x) + "\" y2=\"" + svg_fixed1(b.y) + "\"/>";
        if (weights_drawn && e.weight) {
            // Set only when a weight is really written, because the caption relies on it.
            any_weight_drawn = true;
            svg += "<text class=\"qop-vt\" x=\"" + svg_fixed1((a.x + b.x) / 2 + 4) + "\" y=\"" +
                   svg_fixed1((a.y + b.y) / 2 - 4) + "\" text-anchor=\"middle\">" +
                   svg_escape(format_sig(*e.weight, 4)) + "</text>";
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::string x = svg_fixed1(at[i].x);
        const std::string y = svg_fixed1(at[i].y);
        // The ring lies 5 units outside the node, at radius 18 or 14, so a node can be ringed and
        // filled at once.
        if (contains(ringed, nodes[i]))
            svg += "<circle class=\"qop-k\" cx=\"" + x + "\" cy=\"" + y + "\" r=\"" + svg_fixed1(r + 5) + "\"/>";
        svg += std::string("<circle class=\"") + (contains(filled, nodes[i]) ? "qop-d" : "qop-d4") + "\" cx=\"" + x +
               "\" cy=\"" + y + "\" r=\"" + (radius13 ? "13" : "9") + "\"/><text class=\"qop-bt\" x=\"" + x +
               "\" y=\"" + svg_fixed1(at[i].y + 4.5) + "\" text-anchor=\"middle\">" +
               svg_escape(shorten_text(nodes[i], 4)) + "</text>";
        // The label list is either empty or has one entry per node, so this test switches all
        // labels on or off together.
        if (i < labels.size())
            svg += "<text class=\"qop-vt\" x=\"" + x + "\" y=\"" + svg_fixed1(at[i].y + r + 15) +
                   "\" text-anchor=\"middle\">" + svg_escape(labels[i]) + "</text>";
    }

    auto joined = [](std::span<const std::string> list) {
        std::string out;
        for (std::size_t i = 0; i < list.size(); ++i) out += (i > 0 ? ", " : "") + list[i];
        return out;
    };
    FigureDraft draft;
    draft.body = std::move(svg);
    draft.title = from_input ? "The network of " + edges_name + " (" + std::to_string(n) + " nodes, " +
                                   std::to_string(edges.size()) + " edges)"
                             : "The computed " + edges_name + " as a graph";
    // The weights are mentioned only where they are written on the edges.
    draft.caption = "The " + std::to_string(edges.size()) + " edges as given" +
                    (any_weight_drawn ? " (weights written on them)" : "") + ", drawn " +
                    (coordinates ? "at the given coordinates" : "with the nodes on a circle") + ".";
    if (!filled.empty()) draft.caption += " Filled: nodes named by the answer (" + joined(filled) + ").";
    if (!ringed.empty()) draft.caption += " Ringed: nodes named in the inputs (" + joined(ringed) + ").";
    if (!labels.empty()) draft.caption += " Under each node: its " + labels_name + ".";
    return draft;
}

}  // namespace qo
