// The neighbour-joining figures on the solved model.
#include <gtest/gtest.h>

#include <cmath>

#include "figures/figure_test_support.h"
#include "figures/tree_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// The distances of n taxa on a binary caterpillar tree: taxa 0 and 1 hang
// at the first node of the spine, n - 2 and n - 1 at the last; taxon i has a
// terminal branch of 1 + i / 4 and spine edge k a length of 2 + k / 2, so
// that no two pairs tie.
std::string caterpillar_matrix(std::size_t n) {
    // Clamps a taxon to its spine node in 1..n - 2, so taxa 0 and 1 share node 1 and the last two
    // share node n - 2. n must be at least 3, because n - 2 is unsigned and would leave no valid
    // node below that.
    auto spine = [n](std::size_t i) { return std::min(std::max<std::size_t>(i, 1), n - 2); };
    std::vector<double> at(n, 0.0);
    // Positions along the spine are a running sum from node 1 at 0: at[2] = 2.5, at[3] = 5.5,
    // at[4] = 9. Entries 0 and n - 1 are not nodes and are never read.
    for (std::size_t k = 2; k + 1 < n; ++k) at[k] = at[k - 1] + 2 + 0.5 * static_cast<double>(k - 1);
    std::string rows;
    for (std::size_t i = 0; i < n; ++i) {
        rows += i ? ", [" : "[";
        for (std::size_t j = 0; j < n; ++j) {
            // The two terminal branches add up to 2 + (i + j) / 4, so taxa 0 and 3 are 2.75 + 5.5
            // = 8.25 apart. The diagonal needs its own case, as the sum would give 2 + i / 2
            // there.
            const double d = i == j ? 0 : 2 + 0.25 * static_cast<double>(i + j) + std::abs(at[spine(i)] - at[spine(j)]);
            rows += (j ? ", " : "") + qo::format_sig(d, 17);
        }
        rows += "]";
    }
    return R"({"D": [)" + rows + "]}";
}

TEST(NjFigures, TreeReproducesTheReturnedLengths) {
    struct TreeCase {
        const char* name;
        std::string inputs;
        bool drawn;
        // The expected counts equal n - 3, the internal edges of an unrooted binary tree: 2 for
        // five taxa, 0 for three, 9 for twelve.
        std::size_t second_edges;
        std::vector<std::string> parts;
    };
    // Twelve and thirteen taxa sit on either side of the size limit. In the worked example the
    // terminal branches sum to 12, which leaves 5 of the total 17 to the two internal edges.
    const TreeCase cases[] = {
        {"worked example", R"({"D": [[0, 5, 9, 9, 8], [5, 0, 10, 10, 9], [9, 10, 0, 8, 7], [9, 10, 8, 0, 3], [8, 9, 7, 3, 0]]})",
         true, 2, {"total length = 17<", "the total length 17;", "terminal branch lengths 2, 3, 4, 2, 1"}},
        {"three taxa", R"({"D": [[0, 3, 4], [3, 0, 5], [4, 5, 0]]})", true, 0, {"total length = 6<"}},
        {"twelve taxa", caterpillar_matrix(12), true, 9, {"tree of 12 taxa"}},
        {"thirteen taxa", caterpillar_matrix(13), false, 0, {}},
        {"negative branch", R"({"D": [[0, 1, 10], [1, 0, 1], [10, 1, 0]]})", false, 0, {}},
    };
    for (const TreeCase& c : cases) {
        ModelRequest model("bio_neighbor_joining", c.inputs);
        // The std::string makes this a comparison of text rather than of pointers. The exempted
        // matrix gives its middle taxon a branch of (1 + 1 - 10) / 2 = -4, which the tree cannot
        // show.
        if (c.name != std::string("negative branch")) {
            ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name << ": " << model.solved.message;
        }
        std::optional<qo::Figure> figure = nj_tree_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-neighbor-joining-tree");
        EXPECT_EQ(count_of(figure->svg, "class=\"qop-c2\""), c.second_edges) << c.name;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

TEST(NjFigures, MatricesFigureKeepsANegativeTree) {
    ModelRequest model("bio_neighbor_joining", R"({"D": [[0, 1, 10], [1, 0, 1], [10, 1, 0]]})");
    ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved);
    std::optional<qo::Figure> figure = nj_matrices_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->caption, "branch (returned, the last column)")) << figure->caption;
    EXPECT_TRUE(contains(figure->caption, "Returned: total_length = ")) << figure->caption;
}

TEST(NjFigures, TerminalLengthsThatDisagreeGiveNoTree) {
    ModelRequest model("bio_neighbor_joining", R"({"D": [[0, 3, 4], [3, 0, 5], [4, 5, 0]]})");
    // These distances solve to branches 1, 2 and 3. The replacement breaks them, since 2 + 1.1 is
    // not the distance 3, and it must happen before the builder reads the values through the
    // request.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "branch") value.value = qo::json::parse_json("[2, 1.1, 3]").value();
    EXPECT_FALSE(nj_tree_figure(model.request));
}

}  // namespace
}  // namespace orvane::figures
