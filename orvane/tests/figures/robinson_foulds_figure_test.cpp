// The Robinson-Foulds figure on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/tree_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Solves pairs of Newick trees through a ModelRequest and checks the figure that
// robinson_foulds_figure draws from the solved request. caterpillar writes a ladder-shaped tree of
// a chosen size, rf_inputs wraps two trees as JSON, and the tests count style and class strings in
// the SVG to tell shared branches from unshared ones. Each round of caterpillar wraps the tree so
// far with one more leaf: 3 leaves give ((A,T1),T2);, and 0 or 1 leaf both give A;.
std::string caterpillar(std::size_t leaves) {
    std::string tree = "A";
    for (std::size_t i = 1; i < leaves; ++i) tree = "(" + tree + ",T" + std::to_string(i) + ")";
    return tree + ";";
}

std::string rf_inputs(const std::string& a, const std::string& b) {
    return R"({"tree1": ")" + a + R"(", "tree2": ")" + b + "\"}";
}

TEST(RobinsonFouldsFigure, ThickBranchesAreTheUnsharedSplits) {
    struct RfCase {
        const char* name;
        std::string tree1, tree2;
        bool drawn;
        // Counts over both trees without the legend, which the checks add as one more. In the
        // worked example AB, CD, AC and BD are unshared, giving 4 thick, and EF occurs once in
        // each tree, giving 2. A 14-leaf ladder has inner clades of 2 to 13 leaves, 12 per tree
        // and so 24 for the pair.
        std::size_t thick, second;
        std::vector<std::string> parts;
    };
    const RfCase cases[] = {
        {"worked example", "((A,B),(C,D),(E,F));", "((A,C),(B,D),(E,F));", true, 4, 2,
         {"rf = 4, normalised ", "Tree 1 = ((A,B),(C,D),(E,F)); and tree 2"}},
        {"identical", "((A,B),(C,D));", "((A,B),(C,D));", true, 0, 4, {"rf = 0, normalised 0<"}},
        {"split on both root branches", "((A,B),(C,D));", "((A,C),(B,D));", true, 2, 2, {"rf = 2"}},
        {"fourteen leaves", caterpillar(14), caterpillar(14), true, 0, 24, {}},
        {"fifteen leaves first", caterpillar(15), caterpillar(14), false, 0, 0, {}},
        {"fifteen leaves second", caterpillar(14), caterpillar(15), false, 0, 0, {}},
    };
    for (const RfCase& c : cases) {
        ModelRequest model("bio_robinson_foulds", rf_inputs(c.tree1, c.tree2));
        // Only drawn rows must solve. The others pair 15 leaves with 14, so the two leaf sets
        // differ and the outcome is left open.
        if (c.drawn) {
            ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name << ": " << model.solved.message;
        }
        std::optional<qo::Figure> figure = robinson_foulds_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-robinson-foulds-trees");
        EXPECT_EQ(count_of(figure->svg, "style=\"stroke-width:4\""), c.thick + 1) << c.name;  // and the legend's
        EXPECT_EQ(count_of(figure->svg, "class=\"qop-c2\""), c.second + 1) << c.name;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

TEST(RobinsonFouldsFigure, LargeTreesAreRefusedBeforeTheirSplits) {
    // Two trees of 4,000 leaves each: no figure, and refused at reading.
    ModelRequest model("bio_robinson_foulds", rf_inputs(caterpillar(4000), caterpillar(4000)));
    EXPECT_FALSE(robinson_foulds_figure(model.request));
}

}  // namespace
}  // namespace orvane::figures
