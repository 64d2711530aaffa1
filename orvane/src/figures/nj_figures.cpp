// The neighbour-joining figures: the matrix with the returned terminal
// branches, and the tree rebuilt from D, drawn when it reproduces every
// number the model returned.
#include <cmath>
#include <limits>

#include "figkit/matrix_inputs_figure.h"
#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/tree_builders.h"
#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/tree_drawing.h"

namespace orvane::figures {

namespace {

using figkit::number_text;

// Nodes 0 to n - 1 are the taxa in the row order of D, and higher numbers are joining points in
// the order they were made. The terminal list has one branch length per taxon, and root is the
// last joining point.
struct Joining {
    figkit::WeightedTree tree;
    std::vector<double> terminal;
    std::size_t root = 0;
};

// Takes the matrix by value because it is enlarged in place. It needs a square matrix of at least
// 3 rows: the last step reads three active nodes.
Joining neighbour_joining(std::vector<std::vector<double>> d) {
    const std::size_t n = d.size();
    // The n taxa, n - 3 pair joins and the final three-way join make 2n - 2 nodes. Five taxa give
    // 8: taxa 0 to 4, joins 5 and 6, and the root 7.
    const std::size_t total = 2 * n - 2;
    Joining joining;
    joining.tree.children.resize(total);
    joining.tree.names = figkit::letter_names(n);
    joining.tree.names.resize(total);
    joining.terminal.assign(n, 0.0);
    // The old rows are widened before the new ones are added, so the distances of a joined node
    // can be written in both directions.
    for (std::vector<double>& row : d) row.resize(total, 0.0);
    d.resize(total, std::vector<double>(total, 0.0));
    std::vector<std::size_t> active(n);
    for (std::size_t i = 0; i < n; ++i) active[i] = i;
    // Keeps a length only if the node is a taxon; branches above joining points are stored in the
    // tree alone.
    auto record = [&](std::size_t node, double length) {
        if (node < n) joining.terminal[node] = length;
    };
    std::size_t next = n;
    while (active.size() > 3) {
        const double r = static_cast<double>(active.size());
        // Indexed by the position in active and not by node number, so sums has to be rebuilt in
        // each round after active changes.
        std::vector<double> sums;
        for (std::size_t i : active) {
            double sum = 0;
            for (std::size_t k : active) sum += d[i][k];
            sums.push_back(sum);
        }
        double best = std::numeric_limits<double>::infinity();
        std::size_t best_a = 0, best_b = 1;
        for (std::size_t a = 0; a < active.size(); ++a)
            for (std::size_t b = a + 1; b < active.size(); ++b) {
                const double q = d[active[a]][active[b]] * (r - 2) - sums[a] - sums[b];
                // The small margin lets the first pair found win a tie, so rounding noise does not
                // decide which of two equal pairs is joined.
                if (q < best - 1e-12) {
                    best = q;
                    best_a = a;
                    best_b = b;
                }
            }
        const std::size_t i = active[best_a], j = active[best_b];
        // Half the distance, shifted towards the node that is farther from the rest. With r = 4, a
        // distance of 5 and sums of 20 and 16, di is 2.5 + 1 = 3.5 and dj is 1.5. The loop
        // condition keeps r - 2 at 2 or more.
        const double di = d[i][j] / 2 + (sums[best_a] - sums[best_b]) / (2 * (r - 2));
        const double dj = d[i][j] - di;
        const std::size_t u = next++;
        joining.tree.children[u] = {{i, di}, {j, dj}};
        // The distance from the new node to each remaining one. Distances of 8 and 6 from a pair
        // that is 5 apart give 4.5. Both halves of the matrix are filled because later rounds read
        // either.
        for (std::size_t k : active)
            if (k != i && k != j) d[u][k] = d[k][u] = (d[i][k] + d[j][k] - d[i][j]) / 2;
        record(i, di);
        record(j, dj);
        // best_b is the larger position and goes first; erasing best_a before it would shift
        // best_b onto another node.
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(best_b));
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(best_a));
        active.push_back(u);
    }
    const std::size_t x = active[0], y = active[1], z = active[2];
    // Three distances fix three branches exactly. With x-y 5, x-z 7 and y-z 8, dx is 2, dy is 3
    // and dz is 5, and dy + dz gives back 8.
    const double dx = (d[x][y] + d[x][z] - d[y][z]) / 2;
    const double dy = d[x][y] - dx, dz = d[x][z] - dx;
    joining.root = next;
    joining.tree.children[joining.root] = {{x, dx}, {y, dy}, {z, dz}};
    record(x, dx);
    record(y, dy);
    record(z, dz);
    return joining;
}

// The tolerance is relative for large values and absolute below 1: a returned 200 allows 2e-4, a
// returned 0.5 allows 1e-6. A NaN on either side fails the comparison.
bool agrees(double mine, double returned) {
    return std::abs(mine - returned) <= 1e-6 * std::max(std::abs(returned), 1.0);
}

}  // namespace

// Shows the returned numbers beside the input matrices without rebuilding the tree, so it does not
// depend on the checks that nj_tree_figure makes.
std::optional<qo::Figure> nj_matrices_figure(qo::FigureRequest& request) {
    std::optional<std::vector<double>> branch = qo::result_number_list(request.solved.values, "branch");
    std::optional<double> total = qo::result_number(request.solved, "total_length");
    if (!branch || !total) return std::nullopt;
    return figkit::matrix_inputs_figure(request, "Neighbour-joining branch lengths: the matrices",
                                        figkit::ReturnedColumn{"branch", *branch},
                                        "Returned: total_length = " + number_text(*total, 6));
}

std::optional<qo::Figure> nj_tree_figure(qo::FigureRequest& request) {
    std::optional<std::vector<std::vector<double>>> d = qo::read_matrix_input(request, "D");
    std::optional<std::vector<double>> branch = qo::result_number_list(request.solved.values, "branch");
    std::optional<double> total = qo::result_number(request.solved, "total_length");
    if (!d || !branch || !total) return std::nullopt;
    const std::size_t n = d->size();
    // Fewer than three taxa cannot form the final three-way join, and more than twelve get no
    // drawing.
    if (n < 3 || n > 12) return std::nullopt;
    for (const std::vector<double>& row : *d)
        if (row.size() != n) return std::nullopt;
    const Joining joining = neighbour_joining(*d);
    // The length is checked before the loop below indexes branch by taxon.
    if (branch->size() != n) return std::nullopt;
    for (std::size_t k = 0; k < n; ++k)
        if (!agrees(joining.terminal[k], (*branch)[k])) return std::nullopt;
    double sum = 0;
    // A node is the child of exactly one joining point, so each branch is added once and the sum
    // is the total tree length.
    for (const auto& children : joining.tree.children)
        for (const auto& [child, length] : children) {
            // Neighbour joining can yield negative lengths when the distances do not fit a tree.
            // Such a branch cannot be drawn to scale, so there is no figure.
            if (length < 0) return std::nullopt;
            sum += length;
        }
    if (!agrees(sum, *total)) return std::nullopt;

    const figkit::FigureTree tree = figkit::rooted_figure_tree(joining.tree, joining.root);
    // Leaves are given 26 each between the first and the last. Five taxa give a span of 104 and a
    // figure height of 180, the 76 being room for the title and margins.
    const double span = static_cast<double>(n - 1) * 26;
    const figkit::TreeDrawing drawing =
        figkit::draw_tree(tree, {50, 46, 380, span}, true, true, figkit::inner_edges_second(tree));
    const std::string total_text = number_text(*total, 6);
    const std::string branches = figkit::join(figkit::number_texts(*branch));
    return qo::make_figure(
        request, "tree", "Neighbour-joining tree with its branch lengths",
        "Neighbour-joining tree of " + std::to_string(n) +
            " taxa (A, B, ... the rows of D), drawn to scale from the last joining point (an unrooted tree has no "
            "root; the dot at the left is where its three last branches meet). The model returns the terminal "
            "branch lengths " +
            branches + " and the total length " + total_text +
            "; the topology and the internal branches (second colour) are the neighbour-joining pairing read from "
            "D, which reproduces both.",
        "<text class=\"qop-mt\" x=\"16\" y=\"22\">total length = " + total_text + "</text>" + drawing.svg, span + 76);
}

}  // namespace orvane::figures
