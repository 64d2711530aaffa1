// Dendrogram layout and drawing of figure trees, and the edge style rules.
#include "orvane/figkit/tree_drawing.h"

#include <algorithm>
#include <cmath>

#include "figkit/number_text.h"
#include "orvane/figkit/label_room.h"
#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {

namespace {

std::string edge_class(const std::string& word) {
    if (word == "second") return "class=\"qop-c2\"";
    if (word == "thick") return "class=\"qop-c\" style=\"stroke-width:4\"";
    return "class=\"qop-k\"";
}

bool listed(const std::vector<std::size_t>& nodes, std::size_t node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// Whether every depth (a NaN aside) stays finite when spread across the box,
// the deepest at its right edge: a large negative depth against a tiny
// deepest one overflows in the division.
bool places_finitely(const std::vector<double>& depth, double width, double deepest) {
    return std::all_of(depth.begin(), depth.end(),
                       [&](double d) { return std::isnan(d) || std::isfinite(d * width / deepest); });
}

double deepest_of(const std::vector<double>& depth) {
    double deepest = 0.0;
    for (double d : depth)
        if (d > deepest) deepest = d;  // NaN never compares greater
    return std::max(deepest, 1e-12);
}

// Depths from lengths scaled by a power of two, so that lengths near the
// largest double neither overflow when summed nor when placed across the
// box; the scaling is exact, so the depths keep their ratios.
std::vector<double> scaled_depths(const FigureTree& tree, bool unit_missing) {
    double largest = unit_missing ? 1.0 : 0.0;
    for (const auto& length : tree.lengths)
        if (length && std::isfinite(*length)) largest = std::max(largest, std::fabs(*length));
    return tree.depths(unit_missing, largest > 0.0 ? std::ilogb(largest) : 0);
}

// A leaf name (13 units, semi-bold, proportional) per character, with room
// to spare, and where the name's ink ends.
constexpr double name_char = 9;

double name_end(const FigureTree& tree, std::size_t leaf, double x) {
    return x + 6 + name_char * static_cast<double>(char_count(truncate_text(tree.names[leaf], 10)));
}

// The strokes, dots and leaf names of the drawing, before any label.
LabelRoom tree_room(const FigureTree& tree, const std::vector<std::size_t>& order, const std::vector<double>& xs,
                    const std::vector<double>& ys) {
    LabelRoom room;
    for (std::size_t n : order) {
        const double x = xs[n], y = ys[n];
        if (const auto parent = tree.parents[n]) {
            room.stroke(xs[*parent], ys[*parent], xs[*parent], y);
            room.stroke(xs[*parent], y, x, y);
        }
        if (!tree.is_leaf(n))
            room.take({x - 2.5, y - 2.5, x + 2.5, y + 2.5});
        else
            room.take({x + 5, y - 4.5, name_end(tree, n, x), y + 8});
    }
    return room;
}

// Where a branch length may stand: centred over its stroke, else at either
// end of it, then the same under it; a leaf's after its name, an inner
// node's right of its dot; else left of the parent's edge.
std::vector<LabelSpot> length_spots(const FigureTree& tree, std::size_t node, double from, double x, double y) {
    const double middle = (from + x) / 2;
    std::vector<LabelSpot> spots{{middle, y - 5, "middle"}, {from + 4, y - 6, "start"}, {x - 4, y - 6, "end"},
                                 {middle, y + 13, "middle"}, {from + 4, y + 13, "start"}, {x - 4, y + 13, "end"}};
    if (tree.is_leaf(node))
        spots.push_back({name_end(tree, node, x) + 6, y + 5, "start"});
    else
        spots.push_back({x + 5, y + 4, "start"});
    spots.push_back({from - 4, y - 6, "end"});
    spots.push_back({from - 4, y + 13, "end"});
    return spots;
}

}  // namespace

TreeDrawing draw_tree(const FigureTree& tree, TreeBox box, bool lengths_given, bool show_lengths,
                      const EdgeStyle& style) {
    using qo::svg_fixed1;
    std::vector<double> depth = tree.depths(!lengths_given);
    double deepest = deepest_of(depth);
    if (!places_finitely(depth, box.width, deepest)) {
        depth = scaled_depths(tree, !lengths_given);
        deepest = deepest_of(depth);
    }

    std::vector<double> xs(tree.size());
    std::vector<double> ys(tree.size(), 0.0);
    for (std::size_t n = 0; n < tree.size(); ++n) xs[n] = box.left + depth[n] * box.width / deepest;
    const auto leaves = tree.leaves();
    const double gaps = static_cast<double>(std::max<std::size_t>(leaves.size(), 2) - 1);
    for (std::size_t l = 0; l < leaves.size(); ++l)
        ys[leaves[l]] = box.top + static_cast<double>(l) * box.height / gaps;
    const auto order = tree.preorder(0);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const auto& kids = tree.children[*it];
        if (kids.empty()) continue;
        double low = ys[kids.front()];
        double high = low;
        for (std::size_t k : kids) {
            low = std::min(low, ys[k]);
            high = std::max(high, ys[k]);
        }
        ys[*it] = (low + high) / 2.0;
    }

    TreeDrawing drawing;
    drawing.room = tree_room(tree, order, xs, ys);
    drawing.nodes.reserve(order.size());
    std::string& svg = drawing.svg;
    for (std::size_t n : order) {
        const std::string x = svg_fixed1(xs[n]);
        const std::string y = svg_fixed1(ys[n]);
        if (const auto parent = tree.parents[n]) {
            const double from = xs[*parent];
            const std::string px = svg_fixed1(from);
            svg += "<path " + edge_class(style ? style(n) : std::string()) + " d=\"M" + px + "," +
                   svg_fixed1(ys[*parent]) + " L" + px + "," + y + " L" + x + "," + y + "\"/>";
            if (show_lengths && tree.lengths[n]) {
                const std::string label = number_text(*tree.lengths[n], 4);
                const LabelSpot spot = drawing.room.place(length_spots(tree, n, from, xs[n], ys[n]), char_count(label), 11);
                svg += "<text class=\"qop-vt\" x=\"" + svg_fixed1(spot.x) + "\" y=\"" + svg_fixed1(spot.y) +
                       "\" text-anchor=\"" + std::string(spot.anchor) + "\"" + qo::svg_font_size(11) + ">" +
                       xml_escape(label) + "</text>";
            }
        }
        if (!tree.is_leaf(n))
            svg += "<circle class=\"qop-kd\" cx=\"" + x + "\" cy=\"" + y + "\" r=\"2.5\"/>";
        else
            svg += "<text class=\"qop-bt\" x=\"" + svg_fixed1(xs[n] + 6.0) + "\" y=\"" + svg_fixed1(ys[n] + 5.0) +
                   "\">" + xml_escape(truncate_text(tree.names[n], 10)) + "</text>";
        drawing.nodes.push_back({n, xs[n], ys[n]});
    }
    return drawing;
}

std::vector<PlacedNode> leaf_points(const TreeDrawing& drawing, const FigureTree& tree) {
    std::vector<PlacedNode> points;
    for (const PlacedNode& placed : drawing.nodes)
        if (tree.is_leaf(placed.node)) points.push_back(placed);
    return points;
}

std::optional<std::string> find_by_name(const std::vector<std::string>& list, const FigureTree& tree,
                                        std::size_t node) {
    for (const auto& entry : list)
        if (entry == tree.names[node]) return entry;
    return std::nullopt;
}

std::string plain_edges(std::size_t) { return {}; }

EdgeStyle inner_edges_second(const FigureTree& tree) {
    return [&tree](std::size_t node) { return tree.is_leaf(node) ? std::string() : std::string("second"); };
}

EdgeStyle listed_edges_thick(std::vector<std::size_t> nodes) {
    return [nodes = std::move(nodes)](std::size_t node) {
        return listed(nodes, node) ? std::string("thick") : std::string();
    };
}

EdgeStyle split_edges_style(const FigureTree& tree, std::vector<std::size_t> nodes) {
    return [&tree, nodes = std::move(nodes)](std::size_t node) {
        if (listed(nodes, node)) return std::string("thick");
        return tree.is_leaf(node) ? std::string() : std::string("second");
    };
}

}  // namespace orvane::figkit
