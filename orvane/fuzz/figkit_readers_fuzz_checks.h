// Properties of the figure side's own readers of user text (Newick trees,
// genotypes, pedigree texts, word lists) that hold for every input: a read
// tree is well formed and draws one placed node per node with finite
// coordinates where its lengths are finite; a genotype has one to three
// loci; nothing throws. Shared by the fuzz harness and the corpus replay.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "figkit/figure_pedigree.h"
#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/punnett.h"
#include "orvane/figkit/tree_drawing.h"
#include "qo/text/utf8.h"

namespace orvane::figkit_fuzz {

inline std::optional<std::string> check_tree(const figkit::FigureTree& tree) {
    bool finite = true;
    for (std::size_t n = 1; n < tree.size(); ++n) {
        const auto parent = tree.parents[n];
        if (!parent || *parent >= n) return "a node's parent is not numbered before it";
        if (tree.lengths[n] && !std::isfinite(*tree.lengths[n])) finite = false;
    }
    const auto leaves = tree.leaves();
    if (leaves.size() < 2) return "a read tree has fewer than two leaves";
    for (std::size_t leaf : leaves)
        if (tree.names[leaf].empty()) return "a read tree has an unnamed leaf";
    const auto drawing = figkit::draw_tree(tree, {50, 46, 380, 260}, true, true, figkit::inner_edges_second(tree));
    if (drawing.nodes.size() != tree.size()) return "the drawing places a node other than once";
    if (finite)
        for (const auto& placed : drawing.nodes)
            if (!std::isfinite(placed.x) || !std::isfinite(placed.y)) return "finite lengths gave a non-finite place";
    figkit::tree_splits(tree);
    return std::nullopt;
}

inline std::optional<std::string> check_input(std::string_view text) {
    if (!qo::utf8::valid(text)) return std::nullopt;  // requests carry valid UTF-8
    if (const auto tree = figkit::read_figure_tree(text))
        if (auto failure = check_tree(*tree)) return failure;
    if (const auto genotype = figkit::read_figure_genotype(text)) {
        if (genotype->loci.empty() || genotype->loci.size() > 3) return "a genotype outside one to three loci";
        const auto grid = figkit::punnett_grid(*genotype, *genotype);
        if (!grid || grid->cells.size() != grid->rows.size()) return "a genotype does not cross with itself";
    }
    for (const auto& edge : figkit::pedigree_from_text(text))
        if (edge.parent.find(',') != std::string::npos) return "a pedigree name holds a comma";
    for (const auto& word : figkit::split_words(text))
        if (word.empty() || word.find(',') != std::string::npos) return "a word is empty or holds a comma";
    return std::nullopt;
}

}  // namespace orvane::figkit_fuzz
