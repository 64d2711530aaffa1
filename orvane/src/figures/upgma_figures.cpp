// The UPGMA figures: the input matrix, and the tree rebuilt from it by the
// same pairing, drawn to scale when its heights match the model's.
#include <algorithm>
#include <cmath>

#include "figkit/matrix_inputs_figure.h"
#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "orvane/figkit/label_room.h"
#include "orvane/figkit/text_blocks.h"
#include "figures/tree_builders.h"
#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/tree_drawing.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::svg_fixed1;

// The tree of the UPGMA pairing of d and the height of each merge in order.
struct Pairing {
    figkit::WeightedTree tree;
    std::vector<double> heights;
    // Index of the last merge made, which joins everything; in a finished pairing of n leaves it
    // is 2n - 2.
    std::size_t root = 0;
};

// Leaves are nodes 0 to n - 1 and each merge takes the next index, so n leaves and n - 1 merges
// need 2n - 1 slots. The matrix must be square with at least one row, since an empty one would
// wrap the unsigned total; upgma_tree_figure checks this before calling.
Pairing upgma_pairing(const std::vector<std::vector<double>>& d) {
    const std::size_t n = d.size();
    const std::size_t total = 2 * n - 1;
    Pairing pairing;
    pairing.tree.children.resize(total);
    pairing.tree.names = figkit::letter_names(n);
    // Extends the leaf letters with empty names for the merged nodes, so names and children have
    // the same length.
    pairing.tree.names.resize(total);
    std::vector<std::vector<double>> dist(total, std::vector<double>(total, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) dist[i][j] = d[i][j];
    // Leaves keep height 0 and size 1; entries from n on are filled in as clusters are made.
    std::vector<double> height(total, 0.0);
    std::vector<double> size(total, 1.0);
    std::vector<std::size_t> active(n);
    for (std::size_t i = 0; i < n; ++i) active[i] = i;
    for (std::size_t made = n; active.size() > 1; ++made) {
        // The search starts from the first active pair, and another pair replaces it only when it
        // is closer by more than 1e-12. Near ties therefore go to the pair met first, which keeps
        // rounding noise from deciding the shape of the tree.
        std::size_t best_a = 0, best_b = 1;
        for (std::size_t i = 0; i < active.size(); ++i)
            for (std::size_t j = i + 1; j < active.size(); ++j)
                if (!(i == 0 && j == 1) && dist[active[i]][active[j]] < dist[active[best_a]][active[best_b]] - 1e-12) {
                    best_a = i;
                    best_b = j;
                }
        const std::size_t a = active[best_a], b = active[best_b];
        // Half the distance puts the join equally far from the tips on both sides. If A and B are
        // 4 apart they join at height 2; if C is 8 from both, the root is at height 4, with an
        // edge of 2 down to the AB node and 4 down to C.
        const double h = dist[a][b] / 2;
        height[made] = h;
        size[made] = size[a] + size[b];
        pairing.tree.children[made] = {{a, h - height[a]}, {b, h - height[b]}};
        // The new distance is the mean weighted by cluster size: sizes 2 and 1 at distances 6 and
        // 9 give (12 + 9) / 3 = 7. The loop also writes entries for a and b themselves, which are
        // not read again once both leave the active list.
        for (std::size_t k : active)
            dist[made][k] = dist[k][made] = (dist[a][k] * size[a] + dist[b][k] * size[b]) / size[made];
        // best_b is always the larger position, so erasing it first leaves best_a pointing at the
        // right element.
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(best_b));
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(best_a));
        active.push_back(made);
        pairing.heights.push_back(h);
        pairing.root = made;
    }
    // heights_agree compares position by position, so the heights are put in ascending order
    // rather than left in the order of merging.
    std::ranges::sort(pairing.heights);
    return pairing;
}

// Where a node's height may stand: above it to the left (clear of its own
// edge), else to the right, else under it on either side.
std::vector<figkit::LabelSpot> height_spots(double x, double y) {
    return {{x - 6, y - 6, "end"}, {x + 6, y - 6, "start"}, {x - 6, y + 16, "end"}, {x + 6, y + 16, "start"}};
}

// The tolerance is relative above 1 and absolute below it: a returned 250 allows a difference of
// 0.00025, a returned 0.5 allows 0.000001. The negated comparison makes a NaN on either side count
// as a mismatch.
bool heights_agree(const std::vector<double>& computed, const std::vector<double>& returned) {
    if (computed.size() != returned.size()) return false;
    for (std::size_t i = 0; i < computed.size(); ++i)
        if (!(std::abs(computed[i] - returned[i]) <= 1e-6 * std::max(1.0, std::abs(returned[i])))) return false;
    return true;
}

}  // namespace

std::optional<qo::Figure> upgma_matrix_figure(qo::FigureRequest& request) {
    std::optional<double> root = qo::result_number(request.solved, "root_height");
    if (!root) return std::nullopt;
    return figkit::matrix_inputs_figure(request, "UPGMA tree heights: the matrix", std::nullopt,
                                        "Returned: root_height = " + number_text(*root, 6));
}

// The model returns heights but the figure also needs to know which clusters join, so the pairing
// is redone here from D and used only if its heights match the returned ones.
std::optional<qo::Figure> upgma_tree_figure(qo::FigureRequest& request) {
    std::optional<std::vector<std::vector<double>>> d = qo::read_matrix_input(request, "D");
    if (!d) return std::nullopt;
    std::optional<std::vector<double>> returned = qo::result_number_list(request.solved.values, "heights");
    std::optional<double> root_height = qo::result_number(request.solved, "root_height");
    if (!returned || !root_height) return std::nullopt;
    const std::size_t n = d->size();
    // These size checks must stand before upgma_pairing, which reads d as an n by n matrix without
    // checking.
    if (n < 2 || n > 12) return std::nullopt;
    for (const std::vector<double>& row : *d)
        if (row.size() != n) return std::nullopt;
    Pairing pairing = upgma_pairing(*d);
    if (!heights_agree(pairing.heights, *returned)) return std::nullopt;

    const figkit::FigureTree tree = figkit::rooted_figure_tree(pairing.tree, pairing.root);
    // Gives 26 units for each gap between neighbouring tips, so 4 taxa span 78 and 12 span 286.
    const double span = static_cast<double>(n - 1) * 26;
    figkit::TreeDrawing drawing = figkit::draw_tree(tree, {50, 46, 380, span}, true, false, figkit::plain_edges);
    const std::string root_text = number_text(*root_height, 6);
    std::string heights_text;
    for (double h : *returned) heights_text += (heights_text.empty() ? "" : ", ") + number_text(h, 6);
    const figkit::LabelRow heights_row{"node heights returned:", heights_text};
    const figkit::TextBlock heights_lines = figkit::label_value_rows({&heights_row, 1}, span + 80);
    // The last line's baseline and 14 below it.
    const double height = heights_lines.y - 6;

    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">root height = " + root_text + "</text>";
    body += drawing.svg;
    figkit::LabelRoom& room = drawing.room;
    room.height = span + 66;  // above the heights lines
    // The width is estimated from the character count, where 14 is the length of "root height = ".
    // The heading and the node circles are all taken before the first label is placed, so that
    // placement can take them into account.
    room.take({16, 8, 16 + 9.1 * static_cast<double>(figkit::char_count(root_text) + 14), 24});  // the heading
    for (const figkit::PlacedNode& placed : drawing.nodes)
        if (!tree.is_leaf(placed.node)) room.take({placed.x - 4, placed.y - 4, placed.x + 4, placed.y + 4});
    const std::vector<double> depths = tree.depths(false);
    for (const figkit::PlacedNode& placed : drawing.nodes) {
        if (tree.is_leaf(placed.node)) continue;
        // A node's height is the root height less its depth below the root: with a root at 4 and
        // an edge of 2, the label reads 2.
        const std::string label = number_text(*root_height - depths[placed.node], 6);
        const figkit::LabelSpot spot = room.place(height_spots(placed.x, placed.y), figkit::char_count(label), 13);
        body += "<circle class=\"qop-d\" cx=\"" + svg_fixed1(placed.x) + "\" cy=\"" + svg_fixed1(placed.y) +
                "\" r=\"4\"/><text class=\"qop-vt\" x=\"" + svg_fixed1(spot.x) + "\" y=\"" + svg_fixed1(spot.y) +
                "\" text-anchor=\"" + std::string(spot.anchor) + "\">" + label + "</text>";
    }
    body += heights_lines.svg;
    return qo::make_figure(request, "tree", "UPGMA tree with its node heights",
                           "UPGMA tree of " + std::to_string(n) +
                               " taxa (named A, B, ... in the order of the rows of D), drawn to scale (each node at "
                               "its height, written beside it; the tips level). The model returns the node heights " +
                               heights_text + " and the root height " + root_text +
                               "; which clusters join at each node is the UPGMA pairing read from D, whose heights "
                               "match the returned ones.",
                           body, height);
}

}  // namespace orvane::figures
