// The UPGMA matrix and tree figures on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/tree_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Solves distance matrices and checks the tree and matrix figures built from them, including cases
// where the stored answer is altered after solving. matrix_of supplies larger inputs for the size
// limit: its entries are 0 on the diagonal and 2 + 2 * max(i, j) elsewhere, so it is symmetric and
// the taxa join in index order. For n = 3 the rows are 0, 4, 6, then 4, 0, 6, then 6, 6, 0.
std::string matrix_of(std::size_t n) {
    std::string rows;
    for (std::size_t i = 0; i < n; ++i) {
        rows += i ? ", [" : "[";
        for (std::size_t j = 0; j < n; ++j)
            rows += (j ? ", " : "") + std::to_string(i == j ? 0 : 2 + 2 * (i > j ? i : j));
        rows += "]";
    }
    return R"({"D": [)" + rows + "]}";
}

TEST(UpgmaFigures, TreeRepeatsThePairingOfTheModel) {
    struct TreeCase {
        std::string inputs;
        bool drawn;
        std::vector<std::string> parts;
    };
    // A node sits at half the distance at which its clusters join, so distances 2, 4 and 6 give
    // heights 1, 2 and 3. The last two rows fix the size limit: 12 taxa are drawn and 13 are not.
    const TreeCase cases[] = {
        {R"({"D": [[0, 2], [2, 0]]})", true,
         {"root height = 1", ">node heights returned:</text>", "height=\"120\"", ">1</text>"}},
        {R"({"D": [[0, 2, 4, 6], [2, 0, 4, 6], [4, 4, 0, 6], [6, 6, 6, 0]]})", true,
         {">node heights returned:</text>", ">1, 2, 3</text>", "The model returns the node heights 1, 2, 3 and the root height 3"}},
        {matrix_of(12), true, {"UPGMA tree of 12 taxa"}},
        {matrix_of(13), false, {}},
    };
    for (const TreeCase& c : cases) {
        ModelRequest model("bio_upgma", c.inputs);
        std::optional<qo::Figure> figure = upgma_tree_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.inputs;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-upgma-tree");
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.inputs << ": " << part;
    }
}

TEST(UpgmaFigures, HeightsThatDisagreeGiveNoTree) {
    ModelRequest model("bio_upgma", R"({"D": [[0, 2, 4], [2, 0, 4], [4, 4, 0]]})");
    // The true heights for this matrix are 1 and 2. Swapping them keeps the values but breaks the
    // order of the joins, so the tree must be refused.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "heights") value.value = qo::json::parse_json("[2, 1]").value();
    EXPECT_FALSE(upgma_tree_figure(model.request));
}

TEST(UpgmaFigures, MatrixFigureQuotesTheRootHeight) {
    ModelRequest model("bio_upgma", R"({"D": [[0, 2, 4], [2, 0, 4], [4, 4, 0]]})");
    std::optional<qo::Figure> figure = upgma_matrix_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->slug, "bio-upgma-matrix");
    EXPECT_TRUE(contains(figure->caption, "Returned: root_height = 2")) << figure->caption;
    // The root height is removed from the list and the single value is reset, so the figure has no
    // height left to quote.
    std::erase_if(model.solved.values, [](const qo::OutputValue& v) { return v.symbol == "root_height"; });
    model.solved.value.reset();
    EXPECT_FALSE(upgma_matrix_figure(model.request));
}

}  // namespace
}  // namespace orvane::figures
