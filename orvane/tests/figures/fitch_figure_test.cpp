// The Fitch parsimony figure on the solved model and on a stand-in runner.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/tree_builders.h"
#include "qo/core/solve.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks the drawing of a parsimony tree beside its table of character states, where the score of
// each site comes from a separate run. Most cases solve real inputs through ModelRequest and look
// at the figure's text, its run count and the order of its rows. The last test swaps the model's
// native function for a small one that accepts any character, so that markup characters can reach
// the drawing. It therefore calls solve and builds the FigureRequest by hand.
std::string fitch_inputs(std::string_view tree, std::string_view states) {
    return R"({"tree": ")" + std::string(tree) + R"(", "states": ")" + std::string(states) + "\"}";
}

TEST(FitchFigure, SiteScoresAddUpToTheScore) {
    std::string twenty(20, 'A'), twenty_one(21, 'A');
    struct FitchCase {
        const char* name;
        std::string tree, states;
        bool drawn;
        std::uint32_t solves;
        std::vector<std::string> parts;
    };
    // In the worked example the sites read AAGG, AAAG, CTCC and GGTT down the taxa. Each needs one
    // change, so the site scores are 1, 1, 1, 1 with sum 4, from four runs. Twenty sites still
    // fit, in cells narrowed from 24 to 10, and twenty-one give no figure.
    const FitchCase cases[] = {
        {"worked example", "((A,B),(C,D));", "A:AACG B:AATG C:GACT D:GGCT", true, 4,
         {"parsimony score = 4<", "(1, 1, 1, 1); their sum", "x=\"252.0\""}},
        {"one site", "((A,B),(C,D));", "A:A B:A C:G D:G", true, 1, {"width=\"24.0\"", "x=\"272.0\""}},
        {"twenty sites", "((A,B),C);", "A:" + twenty + " B:" + twenty + " C:" + twenty, true, 20,
         {"width=\"10.0\"", "x=\"272.0\""}},
        {"twenty-one sites", "((A,B),C);", "A:" + twenty_one + " B:" + twenty_one + " C:" + twenty_one, false, 0, {}},
    };
    for (const FitchCase& c : cases) {
        ModelRequest model("bio_fitch_parsimony", fitch_inputs(c.tree, c.states));
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name << ": " << model.solved.message;
        std::optional<qo::Figure> figure = fitch_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        EXPECT_EQ(model.request.solves_used, c.solves) << c.name;
        EXPECT_EQ(figure->slug, "bio-fitch-parsimony-tree");
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

TEST(FitchFigure, RowsFollowTheDrawnLeafOrder) {
    // The states are listed from D to A, the reverse of the tree's leaf order, so a table that
    // followed the input would put T first.
    ModelRequest model("bio_fitch_parsimony", fitch_inputs("((A,B),(C,D));", "D:T C:G B:C A:A"));
    std::optional<qo::Figure> figure = fitch_figure(model.request);
    ASSERT_TRUE(figure);
    // A and T have different bar classes and share the column at x 260. Their positions in the SVG
    // text therefore tell which row was written first.
    const std::size_t a = figure->svg.find("<rect class=\"qop-b\" x=\"260.0\"");
    const std::size_t t = figure->svg.find("<rect class=\"qop-b4\" x=\"260.0\"");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(t, std::string::npos);
    EXPECT_LT(a, t);
}

TEST(FitchFigure, ThirteenLeavesGiveNoFigure) {
    std::string tree = "A", states = "A:A";
    // The loop adds the twelve names B to M to the starting A, which makes 13 leaves, and wraps
    // the tree in one more pair of brackets each time.
    for (char name = 'B'; name < 'A' + 13; ++name) {
        tree = "(" + tree + "," + name + ")";
        states += std::string(" ") + name + ":A";
    }
    ModelRequest model("bio_fitch_parsimony", fitch_inputs(tree + ";", states));
    ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << model.solved.message;
    EXPECT_FALSE(fitch_figure(model.request));
    // The model solves this tree, so the refusal is the figure's own, and it comes before any run
    // is spent.
    EXPECT_EQ(model.request.solves_used, 0u);
}

// A runner that takes any states: half a change per character after the
// first taxon's colon.
qo::Pack stand_in_pack() {
    qo::Pack fake = orvane::pack();
    fake.native = [](std::string_view, const qo::NativeArguments& arguments) -> qo::NativeOutcome {
        const auto* states = std::get_if<qo::CoercedInput::Text>(&arguments.find("states")->second.data);
        const std::string first = states->value.substr(0, states->value.find(' '));
        // Counting starts after the first colon, since later colons are states themselves. For
        // "A:<x:&q" this gives 7 - 1 - 1 = 5 characters.
        const std::size_t halves = first.size() - first.find(':') - 1;
        // The score is written as text to keep the half: 5 characters give "2.5" and a single one
        // gives "0.5". Five one-site runs thus still add up to the full score.
        const std::string score = std::to_string(halves / 2) + (halves % 2 ? ".5" : "");
        return qo::NativeOutcome::Solved{{{"score", qo::json::Value::number_text(score)}}, 0};
    };
    return fake;
}

TEST(FitchFigure, StateCharactersAreEscaped) {
    const qo::Pack fake = stand_in_pack();
    const std::vector<qo::NamedInput> inputs =
        figkit::test::inputs_of(fitch_inputs("(A,B);", "A:<x:&q B:\\\"y>ab"));
    const qo::SolveResult solved = qo::solve(fake, "bio_fitch_parsimony", inputs);
    ASSERT_EQ(solved.outcome, qo::Outcome::Solved) << solved.message;
    qo::FigureRequest request{fake, "bio_fitch_parsimony", inputs, solved, std::nullopt};
    std::optional<qo::Figure> figure = fitch_figure(request);
    ASSERT_TRUE(figure);
    // Each taxon has five characters, and one run is made per site. The colon inside the first
    // taxon's states counts as a site too.
    EXPECT_EQ(request.solves_used, 5u);
    for (const char* escaped : {">&lt;</text>", ">&amp;</text>", ">&quot;</text>", ">&gt;</text>", ">:</text>"})
        EXPECT_TRUE(contains(figure->svg, escaped)) << escaped;
    for (const char* raw : {"><</text>", ">&</text>", ">\"</text>", ">></text>"})
        EXPECT_FALSE(contains(figure->svg, raw)) << raw;
    // Two taxa with five sites make ten cells, and all of them share this one class. The
    // lower-case a is among them, so it is not coloured as the base A.
    EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-ka\""), 10u);
}

}  // namespace
}  // namespace orvane::figures
