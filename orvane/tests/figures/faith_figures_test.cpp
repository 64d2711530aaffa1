// The Faith PD figures on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/tree_builders.h"
#include "qo/figures/figures_entry.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks the two drawings made from a solved diversity request: bars over the pairs of leaves, and
// the tree with the branches of the given taxa thickened. The Newick strings feed both sets of
// cases, which solve them through ModelRequest and pass the request to a builder. One test
// rewrites the taxa after the solve, to see how the builders themselves split names. The last one
// also goes through the JSON entry, where a drawing flagged as nonfinite must be left out.
constexpr const char* worked_tree = "((A:1,B:2):3,(C:4,D:5):6);";
constexpr const char* eight_leaves = "(((A:1,B:1):1,(C:1,D:1):1):1,((E:1,F:1):1,(G:1,H:1):1):1);";
constexpr const char* nine_leaves = "(((A:1,B:1):1,(C:1,D:1):1):1,((E:1,F:1):1,(G:1,H:1,I:1):1):1);";

std::string faith_inputs(std::string_view tree, std::string_view taxa) {
    return R"({"tree": ")" + std::string(tree) + R"(", "taxa": ")" + std::string(taxa) + "\"}";
}

TEST(FaithFigures, PairsOfLeaves) {
    struct PairsCase {
        const char* name;
        const char* tree;
        const char* taxa;
        bool drawn;
        std::size_t bars, highlighted;
        bool highlight_note;
    };
    // A tree of n leaves has n(n - 1) / 2 pairs: 6 for four leaves and 28 for eight. Nine leaves
    // would need 36 and get no figure. A bar is highlighted when the given taxa form exactly one
    // pair, so three taxa highlight none.
    const PairsCase cases[] = {
        {"worked example", worked_tree, "A B", true, 6, 1, true},
        {"three taxa", worked_tree, "A B C", true, 6, 0, false},
        {"eight leaves", eight_leaves, "A H", true, 28, 1, true},
        {"nine leaves", nine_leaves, "A H", false, 0, 0, false},
    };
    for (const PairsCase& c : cases) {
        ModelRequest model("bio_faith_pd", faith_inputs(c.tree, c.taxa));
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name << ": " << model.solved.message;
        std::optional<qo::Figure> figure = faith_pairs_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        // The builder spends one run more than it draws bars, for instance 7 runs for the 6 pairs
        // of the worked example.
        EXPECT_EQ(model.request.solves_used, c.bars + 1) << c.name;
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), c.highlighted) << c.name;
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b4\""), c.bars - c.highlighted) << c.name;
        EXPECT_EQ(contains(figure->caption, " Highlighted: the taxa given."), c.highlight_note) << c.name;
        EXPECT_TRUE(contains(figure->svg, ">pair of taxa</text>")) << c.name;
    }
}

TEST(FaithFigures, TreeWithTheGivenBranchesThick) {
    struct TreeCase {
        const char* name;
        const char* tree;
        const char* taxa;
        bool drawn;
        std::size_t thick;
        std::vector<std::string> parts;
    };
    // The thick strokes are the branches from the given leaves up to the root, a shared one
    // counted once. A and B have their own two plus the one above them, 3 in all, with length 1 +
    // 2 + 3 = 6. A and H meet at the root, so their paths add up to 3 + 3 = 6 branches. A long
    // label is cut to 17 characters and three dots, while the caption keeps the names whole.
    const TreeCase cases[] = {
        {"worked example", worked_tree, "A B", true, 3, {"PD of A B = 6<", "The branches joining the taxa A, B to"}},
        {"nine leaves", nine_leaves, "A H", true, 6, {"height=\"272\""}},
        {"long names", "((Alphaville:1,Betatownship:2):3,C:4);", "Alphaville Betatownship", true, 3,
         {"PD of Alphaville Betato... = 6<", "taxa Alphaville, Betatownship to"}},
    };
    for (const TreeCase& c : cases) {
        ModelRequest model("bio_faith_pd", faith_inputs(c.tree, c.taxa));
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name << ": " << model.solved.message;
        std::optional<qo::Figure> figure = faith_tree_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-faith-pd-tree");
        EXPECT_EQ(count_of(figure->svg, "style=\"stroke-width:4\""), c.thick) << c.name;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

TEST(FaithFigures, CommasAndBlanksSeparateTheGivenNames) {
    // The model reads blank-separated names; the figures also take commas.
    ModelRequest model("bio_faith_pd", faith_inputs(worked_tree, "A B"));
    // The solve has already run on "A B", so changing the stored text now reaches the builders
    // without the model reading it. The comma followed by two blanks must not produce an empty
    // name.
    for (qo::NamedInput& input : model.inputs)
        if (input.name == "taxa") input.value = qo::InputValue(qo::InputValue::Text{"A,  B"});
    std::optional<qo::Figure> tree = faith_tree_figure(model.request);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(contains(tree->caption, "joining the taxa A, B to the root")) << tree->caption;
    std::optional<qo::Figure> pairs = faith_pairs_figure(model.request);
    ASSERT_TRUE(pairs);
    // One highlighted bar shows that the pair builder split the text into the same two names as
    // the tree builder.
    EXPECT_EQ(count_of(pairs->svg, "<rect class=\"qop-b\""), 1u);

    // A taxon given twice is walked twice but its branches count once.
    ModelRequest once("bio_faith_pd", faith_inputs(worked_tree, "A"));
    for (qo::NamedInput& input : once.inputs)
        if (input.name == "taxa") input.value = qo::InputValue(qo::InputValue::Text{"A A"});
    std::optional<qo::Figure> twice = faith_tree_figure(once.request);
    ASSERT_TRUE(twice);
    // The two are A's own branch and the one it shares with B. Adding a stroke on every walk would
    // give four.
    EXPECT_EQ(count_of(twice->svg, "style=\"stroke-width:4\""), 2u);
}

TEST(FaithFigures, AnInfiniteBranchNeverReachesTheAnswer) {
    // 1e999 is beyond the range of a double and reads as infinity. It sits on D, outside the taxa
    // given, so the diversity of A and B stays finite and the solve succeeds.
    constexpr const char* tree = "((A:1,B:2):3,(C:4,D:1e999):6);";
    ModelRequest model("bio_faith_pd", faith_inputs(tree, "A B"));
    ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved);
    std::optional<qo::Figure> figure = faith_tree_figure(model.request);
    ASSERT_TRUE(figure);
    // The builder still returns its drawing and marks it. Leaving it out is the task of the entry
    // that writes the reply.
    EXPECT_TRUE(figure->nonfinite);
    // The same inputs go through the whole path from JSON to JSON. The reply must hold neither the
    // marked figure nor a NaN, which is not valid JSON.
    const std::string reply = qo::figures_json(
        orvane::pack(), R"({"key": "bio_faith_pd", "inputs": {"tree": ")" + std::string(tree) + R"(", "taxa": "A B"}})");
    EXPECT_FALSE(contains(reply, "bio-faith-pd-tree"));
    EXPECT_FALSE(contains(reply, "NaN"));
}

}  // namespace
}  // namespace orvane::figures
