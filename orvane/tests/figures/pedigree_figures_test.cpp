// The pedigree figures on the solved model: the kinds of related parents and
// the pedigree drawn by generation.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/inheritance_builders.h"
#include "qo/figures/figures_entry.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Both texts are pasted into the JSON unescaped, so a caller that wants a quote in a name has to
// pass it already escaped for JSON.
std::string pedigree_inputs(std::string_view pedigree, std::string_view individual) {
    return R"({"pedigree": ")" + std::string(pedigree) + R"(", "individual": ")" + std::string(individual) + "\"}";
}

// Five kinds are drawn as bars. A given pedigree equal to one of them highlights that bar;
// otherwise it gets a sixth bar of its own, at index 5.
TEST(PedigreeFigures, KindsOfRelativesHighlightTheMatchingKindOrTheGivenPedigree) {
    struct KindsCase {
        const char* pedigree;
        const char* individual;
        std::size_t bars;
        std::size_t highlighted_bar;  // counted from 0
    };
    // The second row is the first one reordered and respaced, and still matches. The fourth and
    // fifth have the same shape but name the child Y or x, and do not match: names count,
    // including their case, not just the shape of the pedigree.
    const KindsCase cases[] = {
        {"P-S, Q-S, P-X, S-X", "X", 5, 0},
        {"S-X,P-X ,  Q - S,P-S", "X", 5, 0},
        {"P-A, Q-A, P-B, Q-B, A-C, M-C, B-D, N-D, C-X, D-X", "X", 5, 4},
        {"P-S, Q-S, P-Y, S-Y", "Y", 6, 5},
        {"P-S, Q-S, P-x, S-x", "x", 6, 5},
        {"P-S, Q-S, S-C, R-C", "C", 6, 5},
    };
    for (const KindsCase& c : cases) {
        ModelRequest model("bio_pedigree_inbreeding", pedigree_inputs(c.pedigree, c.individual));
        std::optional<qo::Figure> figure = relatives_inbreeding_figure(model.request);
        ASSERT_TRUE(figure) << c.pedigree;
        // Five holds with and without the sixth bar, so the given pedigree's bar costs no solve;
        // its value is already in the solved model.
        EXPECT_EQ(model.request.solves_used, 5u);
        EXPECT_EQ(figure->slug, "bio-pedigree-inbreeding-bars");
        EXPECT_EQ(figure->title, "Inbreeding coefficient for kinds of related parents");
        const std::string& svg = figure->svg;
        // The closing quote makes this match the highlight class alone. Without it the search
        // would also count qop-b4, the class of the other bars.
        EXPECT_EQ(count_of(svg, "class=\"qop-b\""), 1u) << c.pedigree;
        EXPECT_EQ(count_of(svg, "class=\"qop-b4\""), c.bars - 1) << c.pedigree;
        EXPECT_EQ(contains(svg, ">given<"), c.bars == 6) << c.pedigree;
        // The highlighted bar is the one drawn in bar order at that place.
        const std::size_t first_bar = svg.find("class=\"qop-b");
        // The search text stops before the closing quote, so it finds bars of both classes.
        // Starting at the first bar, each step looks from at + 1 to get past the current match.
        std::size_t at = first_bar;
        for (std::size_t i = 0; i < c.highlighted_bar; ++i) at = svg.find("class=\"qop-b", at + 1);
        // 13 is the length of the text compared, closing quote included, so a qop-b4 bar at this
        // place fails.
        EXPECT_EQ(svg.compare(at, 13, "class=\"qop-b\""), 0) << c.pedigree;
        EXPECT_TRUE(contains(figure->caption, "parent offspring: P-S, Q-S, P-X, S-X; full sibs:"));
        EXPECT_TRUE(contains(figure->caption, "first cousins: P-A, Q-A, P-B, Q-B, A-C, M-C, B-D, N-D, C-X, D-X."));
    }
    // X is the child of P and of P's own child S, so the one path runs through two individuals and
    // F = (1/2)^2 = 0.25. For first cousins two ancestors each give a path through five, 2 *
    // (1/2)^5 = 0.0625.
    ModelRequest parent_offspring("bio_pedigree_inbreeding", pedigree_inputs("P-S, Q-S, P-X, S-X", "X"));
    std::optional<qo::Figure> figure = relatives_inbreeding_figure(parent_offspring.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->svg, "given pedigree: F = 0.25")) << figure->svg;
    EXPECT_TRUE(contains(figure->svg, ">0.25<"));     // parent offspring
    EXPECT_TRUE(contains(figure->svg, ">0.125<"));    // half sibs
    EXPECT_TRUE(contains(figure->svg, ">0.0625<"));   // first cousins
}

TEST(PedigreeFigures, RefusedKindsDropTheirBarsOnly) {
    // Four solves left: the fifth kind's bar is missing.
    ModelRequest model("bio_pedigree_inbreeding", pedigree_inputs("P-S, Q-S, P-D, Q-D, S-X, D-X", "X"));
    // This pedigree is the full sibs kind, which is still solved within the four runs, so no
    // separate given bar is expected. The caption goes on listing the first cousins even though
    // their bar is gone.
    model.request.solves_used = model.request.solve_limit - 4;
    std::optional<qo::Figure> figure = relatives_inbreeding_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_FALSE(contains(figure->svg, ">first<"));
    EXPECT_FALSE(contains(figure->svg, ">given<"));
    EXPECT_TRUE(contains(figure->caption, "first cousins: P-A"));
    // The matching kind refused: the given pedigree stands in for it.
    ModelRequest refused("bio_pedigree_inbreeding", pedigree_inputs("P-S, Q-S, P-A, Q-A, P-B, Q-B, B-C, M-C, A-X, C-X", "X"));
    // Three runs cover the first three kinds, which leaves the one equal to this pedigree without
    // a value. The highlight then moves to a given bar, so there is still exactly one highlighted
    // bar.
    refused.request.solves_used = refused.request.solve_limit - 3;
    figure = relatives_inbreeding_figure(refused.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->svg, ">given<"));
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b\""), 1u);
    ModelRequest spent("bio_pedigree_inbreeding", pedigree_inputs("P-S, Q-S, P-X, S-X", "X"));
    spent.request.solves_used = spent.request.solve_limit;
    figure = relatives_inbreeding_figure(spent.request);
    ASSERT_TRUE(figure);  // the given bar alone
    // With the closing quote left off, the count takes in highlighted and plain bars alike, so 1
    // proves that no kind was drawn.
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b"), 1u);
}

TEST(PedigreeFigures, PedigreeByGenerationWithSharedAncestors) {
    struct DrawCase {
        const char* pedigree;
        const char* individual;
        const char* shared;  // caption text
        std::size_t second_colour_boxes;
    };
    // In the second row P is a parent of both X and S, yet the caption is expected to say none: a
    // common ancestor that is itself a parent of X is not listed. In the first row P and Q stand
    // behind both parents and are listed.
    const DrawCase cases[] = {
        {"P-S, Q-S, P-D, Q-D, S-X, D-X", "X", "read from the pedigree: P, Q)", 2},
        {"P-S, Q-S, P-X, S-X", "X", "read from the pedigree: none)", 0},
        {"P-S, Q-S", "P", "read from the pedigree: none)", 0},  // a founder
    };
    for (const DrawCase& c : cases) {
        ModelRequest model("bio_pedigree_inbreeding", pedigree_inputs(c.pedigree, c.individual));
        std::optional<qo::Figure> figure = pedigree_figure(model.request);
        ASSERT_TRUE(figure) << c.pedigree;
        EXPECT_EQ(figure->slug, "bio-pedigree-inbreeding-pedigree");
        EXPECT_EQ(figure->title, "Pedigree of " + std::string(c.individual) + " with its inbreeding coefficient");
        EXPECT_TRUE(contains(figure->caption, c.shared)) << figure->caption;
        // The extra box is the legend's sample, which is there even when no ancestor is shared.
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b2\""), c.second_colour_boxes + 1) << c.pedigree;
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), 2u);  // the individual and the legend
        EXPECT_TRUE(contains(figure->svg, "height=\"310\""));
        // Unlike the bars, this figure draws on the solved result alone and must leave the re-run
        // budget untouched.
        EXPECT_EQ(model.request.solves_used, 0u);
    }
    // Full sibs: generation 0 at y 60, the last of three at 260; P and Q in
    // the top row at 520/3 and 1040/3, one-letter boxes 28 wide.
    ModelRequest model("bio_pedigree_inbreeding", pedigree_inputs(cases[0].pedigree, "X"));
    std::optional<qo::Figure> figure = pedigree_figure(model.request);
    ASSERT_TRUE(figure);
    // Boxes are centred on their points: 520/3 - 28/2 = 159.3 and 60 - 24/2 = 48. The box of X
    // below follows the same way from 260 and 260.
    EXPECT_TRUE(contains(figure->svg, "<rect class=\"qop-b2\" x=\"159.3\" y=\"48.0\" width=\"28.0\""));
    EXPECT_TRUE(contains(figure->svg, "<rect class=\"qop-b\" x=\"246.0\" y=\"248.0\" width=\"28.0\""));
    // The line from P to S runs from the bottom of one box to the top of the next, 60 + 12 = 72 to
    // 160 - 12 = 148. It is vertical because both rows hold two boxes and so share their x
    // positions.
    EXPECT_TRUE(contains(figure->svg, "<path class=\"qop-k\" d=\"M173.3,72.0 L173.3,148.0\"/>"));
    EXPECT_TRUE(contains(figure->svg, ">F(X) = 0.25<"));
}

// Each limit is tested at its last accepted value and one past it: 18 names and six generations
// are drawn, 19 names and seven generations are not.
TEST(PedigreeFigures, PedigreeLimitsAndNames) {
    // Ten founders, five couples' children, two grandchildren, H: 18 names;
    // X of H and the fifth child: 19.
    const std::string eighteen =
        "F1-C1, F2-C1, F3-C2, F4-C2, F5-C3, F6-C3, F7-C4, F8-C4, F9-C5, F10-C5, C1-G1, C2-G1, C3-G2, C4-G2, "
        "G1-H, G2-H";
    // The longest line here is only five generations, F1, C1, G1, H, X, so the number of names is
    // the sole reason for the refusal.
    const std::string nineteen = eighteen + ", H-X, C5-X";
    // Each generation a child of the last and a founder: G is the seventh.
    const std::string six_generations = "A-B, a-B, B-C, b-C, C-D, c-D, D-E, d-E, E-F, e-F";
    // Thirteen names stay well below the limit of 18, so the refusal comes from the depth alone.
    const std::string seven_generations = six_generations + ", F-G, f-G";
    struct LimitCase {
        std::string pedigree;
        std::string individual;
        bool drawn;
    };
    const LimitCase cases[] = {
        {nineteen, "X", false}, {eighteen, "H", true},         {seven_generations, "G", false},
        {six_generations, "F", true}
    };
    for (const LimitCase& c : cases) {
        ModelRequest model("bio_pedigree_inbreeding", pedigree_inputs(c.pedigree, c.individual));
        // The model must accept the pedigree first; otherwise a missing figure could come from a
        // failed solve instead of the figure's own limits.
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.pedigree;
        EXPECT_EQ(pedigree_figure(model.request).has_value(), c.drawn) << c.pedigree;
    }
    // An individual that is not in the pedigree.
    ModelRequest absent("bio_pedigree_inbreeding", pedigree_inputs(six_generations, "F"));
    // The input is changed after solving for F, so the model never sees Z and the builder itself
    // has to notice that the name is missing.
    for (qo::NamedInput& input : absent.inputs)
        if (input.name == "individual") input.value = qo::InputValue(qo::InputValue::Text{"Z"});
    EXPECT_FALSE(pedigree_figure(absent.request));
    // Names with markup characters: escaped in the body, plain in title and caption.
    ModelRequest odd("bio_pedigree_inbreeding", pedigree_inputs("P&Q-S<1>, R-S<1>, P&Q-T, R2-T, S<1>-K\\\"z, T-K\\\"z", "K\\\"z"));
    ASSERT_EQ(odd.solved.outcome, qo::Outcome::Solved) << odd.solved.message;
    std::optional<qo::Figure> figure = pedigree_figure(odd.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->svg, ">F(K&quot;z) = "));
    EXPECT_TRUE(contains(figure->svg, ">P&amp;Q</text>"));
    EXPECT_TRUE(contains(figure->svg, ">S&lt;1&gt;</text>"));
    EXPECT_EQ(figure->title, "Pedigree of K\"z with its inbreeding coefficient");
    EXPECT_TRUE(contains(figure->caption, "The pedigree P&Q-S<1>, R-S<1>, P&Q-T, R2-T, S<1>-K\"z, T-K\"z drawn"));
    EXPECT_TRUE(contains(figure->caption, "read from the pedigree: P&Q)"));
    // One letter: box 28 wide; ten letters: 96.
    ModelRequest wide("bio_pedigree_inbreeding", pedigree_inputs("Abcdefghij-X, B-X", "X"));
    figure = pedigree_figure(wide.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->svg, "width=\"96.0\" height=\"24\""));
    EXPECT_TRUE(contains(figure->svg, "width=\"28.0\" height=\"24\""));
}

// This goes through the JSON entry point instead of calling the builders, so the name is checked
// on its way from request text to reply. NaN is a name here and must not be taken for a number
// that is not finite.
TEST(PedigreeFigures, AnIndividualNamedNaNKeepsBothFigures) {
    const std::string reply = qo::figures_json(
        orvane::pack(),
        R"({"key": "bio_pedigree_inbreeding", "inputs": {"pedigree": "P-S, Q-S, P-NaN, S-NaN", "individual": "NaN"}})");
    EXPECT_TRUE(contains(reply, "bio-pedigree-inbreeding-bars")) << reply.substr(0, 300);
    EXPECT_TRUE(contains(reply, "bio-pedigree-inbreeding-pedigree"));
    EXPECT_TRUE(contains(reply, "Pedigree of NaN with its inbreeding coefficient"));
}

}  // namespace
}  // namespace orvane::figures
