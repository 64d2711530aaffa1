// Dendrogram layout and drawing: golden elements, lengths and labels, edge
// styles, and non-finite lengths raising the SVG writer's mark.
#include "orvane/figkit/tree_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "big_stack.h"
#include "gallery_check.h"
#include "kit_request.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

// Trees are parsed from parenthesised text, laid out inside a TreeBox and drawn as SVG, and the
// tests check both the markup and the returned node places. The box holds left, top, width and
// height: leaves spread evenly from y 46 to 72, and depth runs from x 50 to 430. draw_tree takes
// two switches, one to place nodes by branch length and one to print the lengths, and a function
// that names each edge's style. Non-finite numbers raise a mark shared by all SVG writing, so
// tests clear it before they rely on it.
constexpr TreeBox upgma_box{50, 46, 380, 26};

// A fatal assertion cannot be used in a function that returns a value, so a failed parse is
// recorded and an empty tree returned instead of dereferencing nothing.
FigureTree tree_of(const char* text) {
    auto tree = read_figure_tree(text);
    EXPECT_TRUE(tree) << text;
    return tree ? *tree : FigureTree{};
}

bool holds(const std::string& svg, const std::string& piece) { return svg.find(piece) != std::string::npos; }

TEST(TreeDrawing, TwoLeavesGolden) {
    const FigureTree tree = tree_of("(A,B)");
    const TreeDrawing drawing = draw_tree(tree, upgma_box, false, false, plain_edges);
    // The root stands midway between its leaves, (46 + 72) / 2 = 59. An edge runs down or up at
    // the parent's x first, then across to the child, and a leaf name starts 6 px beyond its node.
    EXPECT_EQ(drawing.svg,
              "<circle class=\"qop-kd\" cx=\"50.0\" cy=\"59.0\" r=\"2.5\"/>"
              "<path class=\"qop-k\" d=\"M50.0,59.0 L50.0,46.0 L430.0,46.0\"/>"
              "<text class=\"qop-bt\" x=\"436.0\" y=\"51.0\">A</text>"
              "<path class=\"qop-k\" d=\"M50.0,59.0 L50.0,72.0 L430.0,72.0\"/>"
              "<text class=\"qop-bt\" x=\"436.0\" y=\"77.0\">B</text>");
    ASSERT_EQ(drawing.nodes.size(), 3u);
    // Each row holds node index, x and y. Without lengths the leaves are placed at the right edge,
    // 50 + 380 = 430.
    const double expected[3][3] = {{0, 50, 59}, {1, 430, 46}, {2, 430, 72}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawing.nodes[i].node, expected[i][0]);
        EXPECT_EQ(drawing.nodes[i].x, expected[i][1]);
        EXPECT_EQ(drawing.nodes[i].y, expected[i][2]);
    }
    // Without any length and lengths given, every depth is 0.
    for (const PlacedNode& placed : draw_tree(tree, upgma_box, true, false, plain_edges).nodes)
        EXPECT_EQ(placed.x, 50.0);
}

TEST(TreeDrawing, BranchLengthsPlaceNodesAndLabelTheirEdges) {
    const TreeDrawing drawing = draw_tree(tree_of("(A:1,B:3)"), upgma_box, true, true, plain_edges);
    // The longest path, 3, spans 380 px, so A ends at 50 + 380 / 3 = 176.7. Its label sits over
    // the middle of the horizontal part, at 113.3, and 5 px above it.
    EXPECT_TRUE(holds(drawing.svg, "L176.7,46.0\"/><text class=\"qop-vt\" x=\"113.3\" y=\"41.0\" "
                                   "text-anchor=\"middle\" style=\"font-size:11px\">1</text>"));
    EXPECT_TRUE(holds(drawing.svg, "<text class=\"qop-vt\" x=\"240.0\" y=\"67.0\" text-anchor=\"middle\" "
                                   "style=\"font-size:11px\">3</text>"));
    EXPECT_EQ(drawing.nodes[2].x, 430.0);
    // Without show_lengths no label; a missing length gets none either.
    EXPECT_FALSE(holds(draw_tree(tree_of("(A:1,B:3)"), upgma_box, true, false, plain_edges).svg, "qop-vt"));
    // One length is missing here: B is placed as if its length were 0, and the printed length is
    // rounded to four significant digits.
    const TreeDrawing partial = draw_tree(tree_of("(A:0.123456,B)"), upgma_box, true, true, plain_edges);
    EXPECT_TRUE(holds(partial.svg, ">0.1235</text>"));
    EXPECT_EQ(partial.nodes[2].x, 50.0);  // B sits at its parent's depth
}

// A branch shorter than its label would carry it across the next node's
// edge: the label stands at the free end of its edge instead, and only
// where nothing leaves room does it keep its place over the middle.
TEST(TreeDrawing, LengthLabelsStayOffOtherEdges) {
    const TreeBox box{50, 46, 380, 52};
    // The deepest leaf is at 3, so a length of 0.1 is only 12.7 px and ends at x 62.7. Its label
    // is anchored by its end at 58.7, 4 px before the node, and runs out to the left.
    const TreeDrawing drawing = draw_tree(tree_of("((A:1,B:2):0.1,C:3)"), box, true, true, plain_edges);
    EXPECT_TRUE(holds(drawing.svg, "<text class=\"qop-vt\" x=\"58.7\" y=\"53.0\" text-anchor=\"end\" "
                                   "style=\"font-size:11px\">0.1</text>"))
        << drawing.svg;
    EXPECT_TRUE(holds(drawing.svg, "x=\"240.0\" y=\"93.0\" text-anchor=\"middle\" style=\"font-size:11px\">3</text>"));
    const qo::Figure figure = qo::make_figure(test::gallery_request(), "gallery", "lengths", "A piece.", drawing.svg, 140);
    std::ostringstream faults;
    // The check returns the number of misplaced texts and writes the details to the stream, which
    // is shown if the count is not 0.
    EXPECT_EQ(qo::check::check_text_placement("lengths", figure.svg, faults), 0) << faults.str();
}

TEST(TreeDrawing, LeafNamesAreCutAndEscaped) {
    const TreeDrawing drawing = draw_tree(tree_of("(Escherichia coli,a<b&c)"), upgma_box, false, false, plain_edges);
    // Names are cut to 10 characters including the dots, and escaped for the SVG.
    EXPECT_TRUE(holds(drawing.svg, ">Escheri...</text>"));
    EXPECT_TRUE(holds(drawing.svg, ">a&lt;b&amp;c</text>"));
}

TEST(TreeDrawing, EdgeStyles) {
    const FigureTree tree = tree_of("((A,B),C)");  // 0 root, 1 inner, 2 A, 3 B, 4 C
    // Node 1 is the only inner node with an edge above it, since the root has none. Equal first
    // and last positions show that the class appears exactly once.
    const std::string second = draw_tree(tree, upgma_box, false, false, inner_edges_second(tree)).svg;
    EXPECT_TRUE(holds(second, "<path class=\"qop-c2\" d=\"M50.0,"));
    EXPECT_EQ(second.find("qop-c2"), second.rfind("qop-c2"));
    // An edge is identified by the node at its lower end, so listing 2 thickens the edge from node
    // 1 to A.
    const std::string thick = draw_tree(tree, upgma_box, false, false, listed_edges_thick({2})).svg;
    EXPECT_TRUE(holds(thick, "<path class=\"qop-c\" style=\"stroke-width:4\" d=\"M240.0,52.5 L240.0,46.0"));
    const std::string split = draw_tree(tree, upgma_box, false, false, split_edges_style(tree, {4})).svg;
    EXPECT_TRUE(holds(split, "<path class=\"qop-c2\""));
    EXPECT_TRUE(holds(split, "<path class=\"qop-c\" style=\"stroke-width:4\" d=\"M50.0,"));
    // A style name that draw_tree does not know is drawn as a plain edge.
    EXPECT_EQ(draw_tree(tree, upgma_box, false, false, [](std::size_t) { return std::string("dashed"); }).svg,
              draw_tree(tree, upgma_box, false, false, plain_edges).svg);
}

TEST(TreeDrawing, SingleChildRootStaysLevel) {
    const TreeDrawing drawing = draw_tree(tree_of("((A,B))"), upgma_box, false, false, plain_edges);
    // With a single child the midpoint is the child's own y, so the connecting edge has no
    // vertical part. Without lengths the inner node stands half way, at 50 + 190 = 240.
    EXPECT_EQ(drawing.nodes[0].y, 59.0);
    EXPECT_EQ(drawing.nodes[1].y, 59.0);
    EXPECT_TRUE(holds(drawing.svg, "d=\"M50.0,59.0 L50.0,59.0 L240.0,59.0\""));
}

TEST(TreeDrawing, NonFiniteLengthsMarkTheDrawing) {
    test::KitRequest held(orvane::pack(), "bio_faith_pd", {});
    for (const char* text : {"(A:nan,B:1)", "(A:1e999,B:1)", "(A:-inf,B:1)"}) {
        // The mark must be raised even when lengths do not place the nodes, so a bad number cannot
        // go unnoticed in that mode.
        for (bool lengths_given : {true, false}) {
            // The mark outlives a single drawing, so without this a raised mark from one text
            // could make the next one pass.
            qo::clear_svg_nonfinite_mark();
            const TreeDrawing drawing = draw_tree(tree_of(text), upgma_box, lengths_given, true, plain_edges);
            EXPECT_TRUE(qo::make_figure(held.request(), "tree", "t", "c", drawing.svg, 200).nonfinite) << text;
            // The bad number itself must not reach the coordinates or the labels; only the mark
            // reports it.
            EXPECT_FALSE(holds(drawing.svg, "=\"nan") || holds(drawing.svg, "=\"inf") || holds(drawing.svg, "NaN"))
                << text;
        }
    }
    qo::clear_svg_nonfinite_mark();
    // Negative and very large lengths are still finite and must not raise the mark.
    draw_tree(tree_of("(A:-1,B:1e300)"), upgma_box, true, true, plain_edges);
    EXPECT_FALSE(qo::take_svg_nonfinite_mark());
}

// Finite lengths near the largest double overflow when summed along a path
// or spread across the box; the nodes still get finite places, in proportion.
TEST(TreeDrawing, HugeFiniteLengthsKeepFinitePlaces) {
    // Only negative depths leave the deepest near zero: "(A:-1e296,B:-1)".
    for (const char* text : {"((A:1e308,B:1):1e308,C:1)", "(A:1e307,B:1)", "(A:1.7e308,B:-1.7e308)", "(A:-1e296,B:-1)"}) {
        // Clearing before each text ties a raised mark to the tree that caused it.
        qo::clear_svg_nonfinite_mark();
        const TreeDrawing drawing = draw_tree(tree_of(text), upgma_box, true, true, plain_edges);
        EXPECT_FALSE(qo::take_svg_nonfinite_mark()) << text;
        for (const PlacedNode& placed : drawing.nodes)
            EXPECT_TRUE(std::isfinite(placed.x) && std::isfinite(placed.y)) << text;
    }
    // The path to A adds up to 2e308, beyond the largest double of about 1.8e308, so a plain sum
    // would be infinite and the proportions lost.
    const TreeDrawing path = draw_tree(tree_of("((A:1e308,B:1):1e308,C:1)"), upgma_box, true, false, plain_edges);
    EXPECT_EQ(path.nodes[2].x, 430.0);  // A, the deepest
    EXPECT_EQ(path.nodes[1].x, 240.0);  // its parent, half way
    // Leaves the shared mark lowered for whatever test runs next.
    qo::clear_svg_nonfinite_mark();
}

TEST(TreeDrawing, EmptyTreeDrawsNothing) {
    const TreeDrawing drawing = draw_tree(FigureTree{}, upgma_box, false, true, plain_edges);
    EXPECT_TRUE(drawing.svg.empty());
    EXPECT_TRUE(drawing.nodes.empty());
}

TEST(TreeDrawing, LeafPointsAndNames) {
    const FigureTree tree = tree_of("((A,B),C)");
    const TreeDrawing drawing = draw_tree(tree, {30, 46, 180, 52}, false, false, plain_edges);
    const auto leaves = leaf_points(drawing, tree);
    ASSERT_EQ(leaves.size(), 3u);
    // Nodes are numbered parent first, so the root is 0, the inner node 1 and the first leaf 2.
    // The last leaf lies on the bottom of the box, 46 + 52 = 98.
    EXPECT_EQ(leaves[0].node, 2u);
    EXPECT_EQ(leaves[2].y, 98.0);
    // The lookup returns the entry whose name equals that of node 2, here A. The comparison is
    // case-sensitive, so "a" finds nothing.
    EXPECT_EQ(find_by_name({"C", "A", "A"}, tree, 2), "A");
    EXPECT_FALSE(find_by_name({"a"}, tree, 2));
}

TEST(TreeDrawing, DeepTreeDrawsOnAWorkerStack) {
    // Ten thousand nested pairs give 10000 inner nodes, all but the innermost with a single child,
    // plus the leaves A and B: 10002 in all.
    std::string text(10000, '(');
    text += "A,B";
    text += std::string(10000, ')');
    std::size_t placed = 0;
    // Parsing and drawing both run inside the call, and only the node count leaves it. The count
    // starts at 0, so a run that never drew the tree fails the last check.
    ASSERT_TRUE(test::run_on_big_stack([&] {
        const FigureTree tree = tree_of(text.c_str());
        placed = draw_tree(tree, upgma_box, false, true, inner_edges_second(tree)).nodes.size();
    }));
    EXPECT_EQ(placed, 10002u);
}

}  // namespace
}  // namespace orvane::figkit
