// The figure side's own trees: a rooted, ordered tree read from Newick text
// or rooted from child lists, its walks and depths, and the splits the
// tree-comparison figure compares. Independent of the procedures' reader.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::figkit {

// Node 0 is the root; a parent always has a smaller number than its children.
struct FigureTree {
    std::vector<std::string> names;               // "" when unnamed
    std::vector<std::optional<double>> lengths;   // branch from the parent
    std::vector<std::vector<std::size_t>> children;
    std::vector<std::optional<std::size_t>> parents;  // none for the root only

    std::size_t size() const { return names.size(); }
    bool is_leaf(std::size_t node) const { return children[node].empty(); }

    std::size_t add_node(std::optional<std::size_t> parent);
    // Pre-order from start; the visitor sees start first.
    void walk(std::size_t start, const std::function<void(std::size_t)>& visit) const;
    // All nodes below start (start included) in pre-order.
    std::vector<std::size_t> preorder(std::size_t start = 0) const;
    std::vector<std::size_t> leaves() const;
    // Distance from the root; a missing length counts 1 when unit_missing.
    // Each length is divided by 2**shift first (exactly, as a power of two).
    std::vector<double> depths(bool unit_missing, int shift = 0) const;
};

// A tree a figure builds itself: per node its (child, length) list, listed
// under the node nearer the root, and its name.
struct WeightedTree {
    std::vector<std::vector<std::pair<std::size_t, double>>> children;
    std::vector<std::string> names;
};

// One side of a non-trivial bipartition (sorted leaf names) and the node
// above whose edge it lies.
struct Split {
    std::vector<std::string> side;
    std::size_t node = 0;
    friend bool operator==(const Split&, const Split&) = default;
};

std::optional<FigureTree> read_figure_tree(std::string_view text);
FigureTree rooted_figure_tree(const WeightedTree& tree, std::size_t root);
std::vector<Split> tree_splits(const FigureTree& tree);
// Pieces of a text split at white space and commas, empty pieces dropped.
std::vector<std::string> split_words(std::string_view text);
// "A", "B", ... n names.
std::vector<std::string> letter_names(std::size_t n);

}  // namespace orvane::figkit
