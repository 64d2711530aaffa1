// Newick reading, walks, depths and splits of the figure side's trees.
#include "orvane/figkit/figure_tree.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "qo/core/parse_float.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace orvane::figkit {

namespace {

// Builds a rooted tree from Newick text or from a weighted child list and reads walks, depths and
// splits out of it. A tree is a set of parallel arrays indexed by node number, and nodes enter
// only through add_node, starting with the root as 0. A parent therefore has a lower number than
// its children, which depths relies on. Text passes through newick_body first, so the parser meets
// no white space.
bool is_delimiter(char c) { return c == '(' || c == ')' || c == ',' || c == ':' || c == ';'; }

// Gives text.size() when no delimiter is left, so callers can cut the last piece without a special
// case.
std::size_t next_delimiter(std::string_view text, std::size_t from) {
    while (from < text.size() && !is_delimiter(text[from])) ++from;
    return from;
}

// Trimmed, trailing ";" removed, then every white-space character dropped.
std::string newick_body(std::string_view text) {
    // The trim comes first, or white space after the final ";" would hide it from the loop below.
    std::string_view trimmed = qo::unicode::trim_white_space(text);
    while (!trimmed.empty() && trimmed.back() == ';') trimmed.remove_suffix(1);
    std::string body;
    body.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size();) {
        const std::size_t start = i;
        const char32_t c = qo::utf8::decode(trimmed, i);
        // decode has moved i past the character, so start to i covers all its bytes. "(Homo
        // sapiens,B)" becomes "(Homosapiens,B)".
        if (!qo::unicode::is_white_space(c)) body.append(trimmed.substr(start, i - start));
    }
    return body;
}

// Signed decimal, "inf", "infinity" or "nan" in any case; nothing else.
std::optional<double> branch_length(std::string_view text) {
    // An empty text comes from a ":" with no number after it, as in "(A:,B)", and makes the whole
    // read fail.
    if (text.empty() || text.find('_') != std::string_view::npos) return std::nullopt;
    return qo::parse_float(text);
}

}  // namespace

// The arrays must grow together, since one number indexes them all. Children keep the order in
// which they were added.
std::size_t FigureTree::add_node(std::optional<std::size_t> parent) {
    const std::size_t node = names.size();
    names.emplace_back();
    lengths.emplace_back();
    children.emplace_back();
    parents.push_back(parent);
    if (parent) children[*parent].push_back(node);
    return node;
}

// An explicit stack keeps deep trees off the call stack; the order is the
// recursive pre-order.
void FigureTree::walk(std::size_t start, const std::function<void(std::size_t)>& visit) const {
    if (start >= size()) return;
    std::vector<std::size_t> stack{start};
    while (!stack.empty()) {
        const std::size_t node = stack.back();
        stack.pop_back();
        visit(node);
        const auto& kids = children[node];
        // Pushed in reverse so that the first child is popped next: for children 1 and 4, node 1
        // and all below it are visited before 4.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
}

std::vector<std::size_t> FigureTree::preorder(std::size_t start) const {
    std::vector<std::size_t> order;
    walk(start, [&](std::size_t node) { order.push_back(node); });
    return order;
}

std::vector<std::size_t> FigureTree::leaves() const {
    std::vector<std::size_t> found;
    walk(0, [&](std::size_t node) {
        if (is_leaf(node)) found.push_back(node);
    });
    return found;
}

// Parents are numbered before their children, so one pass in number order
// goes from the root outward.
std::vector<double> FigureTree::depths(bool unit_missing, int shift) const {
    std::vector<double> depth(size(), 0.0);
    // Starts at 1 because the root has no parent; a length given to the root does not enter the
    // depths.
    for (std::size_t node = 1; node < size(); ++node) {
        const auto& length = lengths[node];
        const double step = length ? *length : (unit_missing ? 1.0 : 0.0);
        // Each step is scaled by 2 to the power -shift before it is added: length 3 with shift 1
        // adds 1.5. A positive shift keeps sums of huge lengths from overflowing.
        depth[node] = depth[*parents[node]] + std::ldexp(step, -shift);
    }
    return depth;
}

// One cursor runs over the text while current names the node being described. In "(A:1,B:2)" the
// "(" adds node 1 under root 0, "," adds its sibling 2, and ")" returns to 0.
std::optional<FigureTree> read_figure_tree(std::string_view text) {
    const std::string body = newick_body(text);
    FigureTree tree;
    std::size_t current = tree.add_node(std::nullopt);
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c == '(') {
            current = tree.add_node(current);
            ++i;
        } else if (c == ',') {
            const auto parent = tree.parents[current];
            // The root can have no sibling, so a "," outside all brackets fails, as in "A,B".
            if (!parent) return std::nullopt;
            current = tree.add_node(*parent);
            ++i;
        } else if (c == ')') {
            const auto parent = tree.parents[current];
            if (!parent) return std::nullopt;
            current = *parent;
            const std::size_t end = next_delimiter(body, i + 1);
            // A name straight after ")" belongs to the inner node just closed; without one the
            // node stays unnamed, which is allowed.
            if (end > i + 1) tree.names[current] = body.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == ':') {
            const std::size_t end = next_delimiter(body, i + 1);
            const auto length = branch_length(std::string_view(body).substr(i + 1, end - i - 1));
            if (!length) return std::nullopt;
            tree.lengths[current] = *length;
            i = end;
        } else {
            // A label; a ";" here (not at the end) gives an empty one.
            const std::size_t end = c == ';' ? i : next_delimiter(body, i);
            if (end == i) return std::nullopt;
            tree.names[current] = body.substr(i, end - i);
            i = end;
        }
    }
    const auto leaves = tree.leaves();
    // Empty text ends here too, as the root alone counts as one leaf.
    if (leaves.size() < 2) return std::nullopt;
    for (std::size_t leaf : leaves)
        if (tree.names[leaf].empty()) return std::nullopt;
    return tree;
}

// Copies the part of weighted reachable from root, giving nodes new numbers. Visited nodes are not
// tracked, so the child lists must lead away from root without a cycle, and root must be a valid
// index.
FigureTree rooted_figure_tree(const WeightedTree& weighted, std::size_t root) {
    FigureTree tree;
    tree.add_node(std::nullopt);
    tree.names[0] = weighted.names[root];
    std::vector<std::pair<std::size_t, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        const auto [from, parent] = stack.back();
        stack.pop_back();
        for (const auto& [child, length] : weighted.children[from]) {
            // All children of a node are added before one is expanded, so siblings get consecutive
            // numbers and parents still come first.
            const std::size_t node = tree.add_node(parent);
            tree.names[node] = weighted.names[child];
            tree.lengths[node] = length;
            stack.emplace_back(child, node);
        }
    }
    return tree;
}

std::vector<Split> tree_splits(const FigureTree& tree) {
    std::vector<Split> splits;
    std::vector<std::string> all;
    for (std::size_t leaf : tree.leaves()) all.push_back(tree.names[leaf]);
    std::sort(all.begin(), all.end());
    std::set<std::vector<std::string>> seen;
    for (std::size_t node = 1; node < tree.size(); ++node) {
        if (tree.is_leaf(node)) continue;
        std::vector<std::string> below;
        tree.walk(node, [&](std::size_t n) {
            if (tree.is_leaf(n)) below.push_back(tree.names[n]);
        });
        std::sort(below.begin(), below.end());
        // A split needs two leaves on each side: of 5 leaves, a group of 4 is skipped because 5 <
        // 4 + 2.
        if (below.size() < 2 || all.size() < below.size() + 2) continue;
        std::vector<std::string> side;
        // The side without the alphabetically first leaf stands for the split, so both ends of an
        // edge give the same list. In ((A,B),(C,D)) both inner nodes yield C, D, and the second is
        // dropped.
        if (std::binary_search(below.begin(), below.end(), all.front())) {
            for (const auto& name : all)
                if (!std::binary_search(below.begin(), below.end(), name)) side.push_back(name);
        } else {
            side = std::move(below);
        }
        // insert copies side, so it can still be moved into the result below.
        if (!seen.insert(side).second) continue;
        splits.push_back(Split{std::move(side), node});
    }
    return splits;
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = qo::utf8::decode(text, i);
        if (c == U',' || qo::unicode::is_white_space(c)) {
            // Only non-empty words are kept, so "A, ,B" gives A and B. The clear afterwards is
            // needed because a moved-from string has no specified content.
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word.append(text.substr(start, i - start));
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Gives A, B, C for n = 3; the names are letters only up to n = 26.
std::vector<std::string> letter_names(std::size_t n) {
    std::vector<std::string> names;
    names.reserve(n);
    for (std::size_t i = 0; i < n; ++i) names.emplace_back(1, static_cast<char>('A' + i));
    return names;
}

}  // namespace orvane::figkit
