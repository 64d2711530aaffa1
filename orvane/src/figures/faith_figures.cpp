// The Faith PD figures: the diversity every pair of leaves keeps, and the
// tree with the branches joining the given taxa to the root drawn thick.
#include <algorithm>
#include <cmath>

#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/input_text.h"
#include "figures/tree_builders.h"
#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/tree_drawing.h"

namespace orvane::figures {

namespace {

using figkit::number_text;

// The cap bounds the model runs: 8 leaves make 28 pairs, plus one run for the whole tree, 29 in
// total.
constexpr std::size_t most_pair_leaves = 8;
constexpr std::size_t most_tree_leaves = 16;

// Keeps the tree as typed next to its parsed form, because the captions quote the text while the
// figures walk the nodes.
struct FaithInputs {
    std::string tree_text;
    figkit::FigureTree tree;
    std::vector<std::string> taxa;
};

std::optional<FaithInputs> read_faith_inputs(const qo::FigureRequest& request) {
    std::optional<std::string> tree_text = text_input(request, "tree");
    if (!tree_text) return std::nullopt;
    std::optional<figkit::FigureTree> tree = figkit::read_figure_tree(*tree_text);
    if (!tree) return std::nullopt;
    std::optional<std::string> taxa = text_input(request, "taxa");
    if (!taxa) return std::nullopt;
    return FaithInputs{*tree_text, std::move(*tree), figkit::split_words(*taxa)};
}

// A separator goes in front of a word only once text holds something, so the first word gets none
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : std::string(separator)) + word;
    return text;
}

// Solves the request again with taxa replaced by a space-separated list. A failed run and a run
// without pd both come back as an empty optional, so callers need one test.
std::optional<double> pd_with_taxa(qo::FigureRequest& request, std::string taxa) {
    const qo::ExtraInput extra{"taxa", qo::InputValue(qo::InputValue::Text{std::move(taxa)})};
    std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
    return result ? qo::result_number(*result, "pd") : std::nullopt;
}

}  // namespace

// Needs a readable taxa input even though the bars cover the tree's own leaves, since the given
// taxa decide the highlighting.
std::optional<qo::Figure> faith_pairs_figure(qo::FigureRequest& request) {
    std::optional<FaithInputs> inputs = read_faith_inputs(request);
    if (!inputs) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t leaf : inputs->tree.leaves()) names.push_back(inputs->tree.names[leaf]);
    // This check comes before the first run, so a large tree costs no solves.
    if (names.size() > most_pair_leaves) return std::nullopt;
    const std::vector<std::string>& given = inputs->taxa;
    auto is_given = [&](const std::string& name) { return std::ranges::find(given, name) != given.end(); };
    std::vector<std::string> labels, classes;
    std::vector<double> values;
    bool highlighted = false;
    // Starting b after a visits each unordered pair once: four leaves A to D give AB, AC, AD, BC,
    // BD and CD.
    for (std::size_t a = 0; a < names.size(); ++a)
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            std::optional<double> pd = pd_with_taxa(request, names[a] + " " + names[b]);
            // A pair the model cannot solve is left out of labels, values and classes alike. The
            // three lists must stay the same length, as one index describes one bar.
            if (!pd) continue;
            // Exactly two given taxa can name a single bar. With three given, three different
            // pairs would pass the name tests, so none is highlighted.
            const bool marked = given.size() == 2 && is_given(names[a]) && is_given(names[b]);
            highlighted = highlighted || marked;
            labels.push_back(names[a] + names[b]);
            values.push_back(*pd);
            classes.push_back(marked ? "qop-b" : "qop-b4");
        }
    // The total is a further run over all leaf names, not a sum of the bars, because pairs share
    // branches and their values overlap.
    std::optional<double> total = pd_with_taxa(request, joined(names, " "));
    if (!total || labels.size() < 2) return std::nullopt;
    const std::string total_text = number_text(*total, 6);
    std::optional<std::string> chart = figkit::grouped_bar_chart(
        labels, values, classes, "phylogenetic diversity",
        "all " + std::to_string(names.size()) + " taxa: " + total_text);
    if (!chart) return std::nullopt;
    return qo::make_figure(request, "bars", "Phylogenetic diversity kept by each pair of taxa",
                           "Faith's phylogenetic diversity of every pair of taxa of the tree " + inputs->tree_text +
                               ", each bar a run of the model: a pair from different clades keeps more of the tree "
                               "than two sister taxa. All " +
                               std::to_string(names.size()) + " taxa together: " + total_text + "." +
                               (highlighted ? " Highlighted: the taxa given." : ""),
                           *chart + figkit::pair_of_taxa_label(), 340);
}

// Works out the marked branches on its own parsed tree and draws them only if their total agrees
// with the model's pd. It makes no further model runs.
std::optional<qo::Figure> faith_tree_figure(qo::FigureRequest& request) {
    std::optional<FaithInputs> inputs = read_faith_inputs(request);
    if (!inputs) return std::nullopt;
    std::optional<double> pd = qo::result_number(request.solved, "pd");
    if (!pd) return std::nullopt;
    const figkit::FigureTree& tree = inputs->tree;
    // A mark on a node stands for the branch from that node up to its parent.
    std::vector<bool> marked(tree.size(), false);
    for (const std::string& name : inputs->taxa) {
        std::optional<std::size_t> leaf;
        for (std::size_t node = 0; node < tree.size() && !leaf; ++node)
            if (tree.is_leaf(node) && tree.names[node] == name) leaf = node;
        // A given name that matches no leaf refuses the figure, since the thick branches would
        // then be incomplete.
        if (!leaf) return std::nullopt;
        // Climbs from the leaf and stops at the node without a parent, so the root is never
        // marked. Branches shared by several taxa are set again without harm and count once: in
        // ((A:1,B:2):3,C:4), taxa A and B mark 1 + 2 + 3 = 6.
        for (std::size_t node = *leaf; tree.parents[node]; node = *tree.parents[node]) marked[node] = true;
    }
    double sum = 0;
    for (std::size_t node = 0; node < tree.size(); ++node)
        if (marked[node]) sum += tree.lengths[node].value_or(0.0);
    // Compares with a relative tolerance whose scale is at least 1: for pd = 6 the sums may differ
    // by 6e-9. The negated form also refuses the figure when the difference is NaN, which a plain
    // "greater than" test would let pass.
    if (!(std::abs(sum - *pd) <= 1e-9 * std::max(std::abs(*pd), 1.0))) return std::nullopt;
    const std::size_t n = tree.leaves().size();
    if (n > most_tree_leaves) return std::nullopt;
    // Height grows with the leaves at 22 units each, and 74 more are added for the rest of the
    // figure: 8 leaves give 176 + 74 = 250.
    const double span = static_cast<double>(n) * 22;
    const figkit::TreeDrawing drawing = figkit::draw_tree(
        tree, {40, 44, 380, span}, true, true,
        [&marked](std::size_t node) { return marked[node] ? std::string("thick") : std::string(); });
    const std::string pd_text = number_text(*pd, 6);
    return qo::make_figure(request, "tree", "Faith's phylogenetic diversity on a tree",
                           "The tree " + inputs->tree_text +
                               " drawn to scale (branch lengths written on the branches). The branches joining the "
                               "taxa " +
                               joined(inputs->taxa, ", ") +
                               " to the root are drawn thick: their summed length is Faith's phylogenetic diversity, "
                               "which the model returns as pd = " +
                               pd_text + ".",
                           "<text class=\"qop-mt\" x=\"16\" y=\"22\">PD of " +
                               figkit::xml_escape(figkit::truncate_text(joined(inputs->taxa, " "), 20)) + " = " +
                               pd_text + "</text>" + drawing.svg,
                           span + 74);
}

}  // namespace orvane::figures
