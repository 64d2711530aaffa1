// Reading pedigrees on the figure side and walking their ancestry.
#include "figkit/figure_pedigree.h"

#include <algorithm>

#include "qo/text/unicode.h"

namespace orvane::figkit {

namespace {

// Reads a pedigree from a figure request, as text or as a list of edges, and answers questions
// about ancestry on it. Both forms end as the same flat list of parent-child edges, which the
// lookups scan from start to end; there is no index, so cost grows with the number of edges. The
// remaining helpers work on the name lists that these lookups return.
bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Pedigree pedigree_from_text(std::string_view text) {
    Pedigree edges;
    std::size_t start = 0;
    // The last piece sets start to one past the size, which ends the loop. Empty text still gives
    // one piece, but without a dash it adds no edge.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = qo::unicode::trim_white_space(text.substr(start, end - start));
        // Only the first dash separates, so "A-B-C" gives the names "A" and "B-C"; a piece without
        // a dash is skipped.
        const std::size_t dash = piece.find('-');
        if (dash != std::string_view::npos)
            edges.push_back({std::string(qo::unicode::trim_white_space(piece.substr(0, dash))),
                             std::string(qo::unicode::trim_white_space(piece.substr(dash + 1)))});
        start = end + 1;
    }
    return edges;
}

std::optional<Pedigree> read_figure_pedigree(const qo::FigureRequest& request) {
    const auto input = qo::read_input(request, "pedigree");
    if (!input) return std::nullopt;
    if (const auto* text = input->get_if<qo::CoercedInput::Text>()) return pedigree_from_text(text->value);
    if (const auto* list = input->get_if<qo::CoercedInput::Edges>()) {
        Pedigree edges;
        for (const auto& edge : list->edges) edges.push_back({edge.node_a, edge.node_b});
        return edges;
    }
    return std::nullopt;
}

std::vector<std::string> pedigree_parents(const Pedigree& pedigree, std::string_view name) {
    std::vector<std::string> parents;
    // Parents come in edge order, and an edge listed twice yields its parent twice.
    for (const auto& edge : pedigree)
        if (edge.child == name) parents.push_back(edge.parent);
    return parents;
}

std::vector<std::string> pedigree_ancestors(const Pedigree& pedigree, std::string_view name) {
    std::vector<std::string> found;
    std::vector<std::string> stack{std::string(name)};
    while (!stack.empty()) {
        // The name is moved out before the pop because the loop below pushes onto the same stack,
        // which could invalidate a reference into it.
        const std::string child = std::move(stack.back());
        stack.pop_back();
        for (const auto& edge : pedigree) {
            // Skipping names already found lists each ancestor once and also ends the walk on a
            // cyclic pedigree. With edges A-B and B-C, asking for C finds B, then A. The starting
            // name appears only if a cycle leads back to it.
            if (edge.child != child || contains(found, edge.parent)) continue;
            found.push_back(edge.parent);
            stack.push_back(edge.parent);
        }
    }
    return found;
}

void retain_listed(std::vector<std::string>& names, const std::vector<std::string>& other) {
    // The names that stay keep their order, so the first list decides the order of a
    // common-ancestor result.
    std::erase_if(names, [&](const std::string& name) { return !contains(other, name); });
}

std::optional<std::size_t> position_of(const std::vector<std::string>& names, std::string_view name) {
    // With repeated names this is the first position.
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

std::vector<std::string> edge_labels(const Pedigree& pedigree) {
    std::vector<std::string> labels;
    labels.reserve(pedigree.size());
    // The labels use the same dash form that pedigree_from_text reads, one per edge and in the
    // same order.
    for (const auto& edge : pedigree) labels.push_back(edge.parent + "-" + edge.child);
    return labels;
}

}  // namespace orvane::figkit
