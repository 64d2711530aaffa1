// robinson_foulds_figure: two trees side by side, the branches whose split
// the other tree lacks drawn thick.
#include <algorithm>

#include "figkit/number_text.h"
#include "figures/input_text.h"
#include "figures/tree_builders.h"
#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/tree_drawing.h"

namespace orvane::figures {

namespace {

using qo::svg_fixed1;

// Both trees are checked right after reading, before their splits are listed.
constexpr std::size_t most_leaves = 14;

// Hands back the parsed tree and, through text, the raw input, which the caller later quotes in
// the figure's description. When the input is missing, text stays untouched; when the text doesn't
// parse, text is set but the result is still empty, so the result alone tells success.
std::optional<figkit::FigureTree> tree_input(const qo::FigureRequest& request, std::string_view name,
                                             std::string& text) {
    std::optional<std::string> value = text_input(request, name);
    if (!value) return std::nullopt;
    text = *value;
    return figkit::read_figure_tree(text);
}

// The nodes of splits the other list lacks, in split order.
std::vector<std::size_t> unshared(const std::vector<figkit::Split>& mine, const std::vector<figkit::Split>& other) {
    std::vector<std::size_t> nodes;
    // Splits are matched by their side alone. The node numbers belong to different trees and can't
    // be compared, so the numbers returned index only the tree that mine was listed from. Each
    // split scans the whole other list, which stays cheap because the caller caps the leaf count.
    for (const figkit::Split& split : mine)
        if (std::ranges::none_of(other, [&](const figkit::Split& s) { return s.side == split.side; }))
            nodes.push_back(split.node);
    return nodes;
}

// The returned function holds references to tree and thick, not copies. Both must outlive it, so
// pass named objects such as t1 and u1, not temporaries.
figkit::EdgeStyle comparison_style(const figkit::FigureTree& tree, const std::vector<std::size_t>& thick) {
    return [&tree, &thick](std::size_t node) -> std::string {
        // The thick test comes first, so a listed node is thick whatever else holds. Of the rest,
        // leaf edges keep the plain style and internal ones get the second colour.
        if (std::ranges::find(thick, node) != thick.end()) return "thick";
        return tree.is_leaf(node) ? "" : "second";
    };
}

}  // namespace

std::optional<qo::Figure> robinson_foulds_figure(qo::FigureRequest& request) {
    std::string text1, text2;
    std::optional<figkit::FigureTree> t1 = tree_input(request, "tree1", text1);
    if (!t1) return std::nullopt;
    std::optional<figkit::FigureTree> t2 = tree_input(request, "tree2", text2);
    if (!t2) return std::nullopt;
    const std::size_t leaves1 = t1->leaves().size(), leaves2 = t2->leaves().size();
    if (leaves1 > most_leaves || leaves2 > most_leaves) return std::nullopt;
    std::optional<double> rf = qo::result_number(request.solved, "rf");
    if (!rf) return std::nullopt;
    const std::vector<figkit::Split> s1 = figkit::tree_splits(*t1), s2 = figkit::tree_splits(*t2);
    const std::vector<std::size_t> u1 = unshared(s1, s2), u2 = unshared(s2, s1);
    // The drawing must agree with the solver's number: with two unshared splits in tree 1 and one
    // in tree 2, rf must be 3, or no figure is made. Exact comparison of doubles is fine here
    // because small whole counts convert without rounding.
    if (*rf != static_cast<double>(u1.size() + u2.size())) return std::nullopt;
    // 24 units for each gap between neighbouring leaves, taken from the larger tree so that both
    // drawings get the same height: 5 and 4 leaves give 4 * 24 = 96.
    const double span = static_cast<double>(std::max(leaves1, leaves2) - 1) * 24;
    const figkit::TreeDrawing d1 = figkit::draw_tree(*t1, {20, 64, 190, span}, false, false, comparison_style(*t1, u1));
    const figkit::TreeDrawing d2 = figkit::draw_tree(*t2, {280, 64, 190, span}, false, false, comparison_style(*t2, u2));
    std::optional<double> normalized = qo::result_number(request.solved, "rf_normalized");
    if (!normalized) return std::nullopt;
    const std::string rf_text = figkit::number_text(*rf, 6), normalized_text = qo::format_sig(*normalized, 4);
    // The legend line moves down with the trees: a span of 96 puts the text at y = 194, the sample
    // strokes at 190 and the figure's height at 208.
    const double y = span + 98;
    const std::string y_text = svg_fixed1(y), line_y = svg_fixed1(y - 4);
    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">rf = " + rf_text + ", normalised " +
                       normalized_text +
                       "</text><text class=\"qop-bt\" x=\"20\" y=\"48\">tree 1</text><text class=\"qop-bt\" "
                       "x=\"280\" y=\"48\">tree 2</text>" +
                       d1.svg + d2.svg;
    // The two sample strokes must look like the edges drawn above, so a change to the thick or
    // second style has to be repeated here.
    body += "<path class=\"qop-c\" style=\"stroke-width:4\" d=\"M20," + line_y + " L44," + line_y +
            "\"/><text class=\"qop-lt\" x=\"50\" y=\"" + y_text +
            "\">split missing from the other tree</text><path class=\"qop-c2\" d=\"M290," + line_y + " L314," +
            line_y + "\"/><text class=\"qop-lt\" x=\"320\" y=\"" + y_text + "\">shared split</text>";
    return qo::make_figure(request, "trees", "Robinson-Foulds distance between two trees",
                           "Tree 1 = " + text1 + " and tree 2 = " + text2 +
                               " drawn side by side. Each internal branch splits the taxa in two; branches whose "
                               "split the other tree lacks are drawn thick (read from the two trees), shared ones in "
                               "the second colour. The model counts them: rf = " +
                               rf_text + ", normalised " + normalized_text + ".",
                           body, y + 14);
}

}  // namespace orvane::figures
