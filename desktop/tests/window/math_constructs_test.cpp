// Large operators, accents, delimiters and matrices of the typesetter.
#include <cmath>

#include "math_fixture.h"

namespace {

using namespace qorvel;
using namespace qorvel::testing;

// Lays out operators with limits, accents, delimiters and matrices from small JSON trees and
// measures the boxes that come back; nothing is painted. The tests pick the texts, lines and dots
// out of a box and compare them with multiples of F, the same 20 that lay uses when no size is
// given. Expected widths are measured with run_width over the same font atlas, so they do not
// depend on the font's exact advances. The baseline is at y 0 and y grows downwards, so a part
// above it has a negative y.
constexpr float F = 20;

using MathConstructs = MathFixture;

// The texts of a box with their left edges.
std::vector<std::pair<std::string, float>> texts(const MathBox& box) {
    std::vector<std::pair<std::string, float>> found;
    // The pointers lead into the box, so the text and its left edge are copied out before
    // returning.
    for (const MathText* t : items_of<MathText>(box)) found.emplace_back(t->text, t->at.x);
    return found;
}

TEST_F(MathConstructs, LimitsStackOrSitAtTheSide) {
    struct Case {
        const char* node;
        bool display;
        bool stacked;
    };
    // The sum stacks its limits in display style only, the integral keeps them at the side even
    // there, and "max" stacks its limit outside display style too.
    for (const Case& c : {Case{R"j(["L","∑",["i","i"],["i","n"]])j", true, true},
                          Case{R"j(["L","∑",["i","i"],["i","n"]])j", false, false},
                          Case{R"j(["L","∫",["n","0"],["i","x"]])j", true, false},
                          Case{R"j(["L","max",["i","k"],null])j", false, true}}) {
        const auto placed = texts(lay(c.node, F, c.display));
        ASSERT_GE(placed.size(), 2u) << c.node;
        const float op_left = placed[0].second;
        // Items run operator, upper limit, lower limit, so the last is the lower one, even when
        // the upper is null.
        const float limit_left = placed.back().second;
        // Side limits start right of the operator's left edge by about its width.
        if (c.stacked) {
            EXPECT_LT(std::fabs(limit_left - op_left), run_width(placed[0].first, FontFamily::math, 1.45f * F)) << c.node;
        } else {
            EXPECT_GT(limit_left, op_left) << c.node;
        }
        // Stacked limits lie under the operator (lower limit below its baseline).
        const auto items = items_of<MathText>(lay(c.node, F, c.display));
        if (c.stacked) {
            // y grows downwards, so a lower limit at least 10 points under the operator's baseline
            // has the larger y.
            EXPECT_GT(items.back()->at.y, items[0]->at.y + 0.5f * F) << c.node;
        }
    }
    // The integral's lower limit sits 0.18 F further left than its upper one.
    const auto integral = items_of<MathText>(lay(R"j(["L","∫",["n","0"],["i","x"]])j", F, true));
    ASSERT_EQ(integral.size(), 3u);
    // Item 1 is the upper limit and item 2 the lower; the difference is 3.6 points.
    EXPECT_NEAR(integral[1]->at.x - integral[2]->at.x, 0.18f * F, 1e-3);
}

TEST_F(MathConstructs, BareOperatorIsWiderThanItsRunByTheMargin) {
    const float sum = run_width("∑", FontFamily::math, 1.45f * F);
    // The run is set at 29 points with a margin of 2. Outside display style it is 22 points with
    // 2.4, so the margin does not shrink with the run.
    EXPECT_NEAR(lay(R"j(["L","∑",null,null])j", F, true).width, sum + 0.1f * F, 1e-3);
    const float small = run_width("∑", FontFamily::math, 1.1f * F);
    EXPECT_NEAR(lay(R"j(["L","∑",null,null])j", F, false).width, small + 0.12f * F, 1e-3);
    // Set at 1.45 F and centred on the math axis whatever the font.
    const MathBox op = lay(R"j(["L","∑",null,null])j", F, true);
    // Half of ascent less descent is the height of the box's middle above the baseline, here 6
    // points.
    EXPECT_NEAR((op.ascent - op.descent) / 2, 0.3f * F, 1e-3);
    EXPECT_FLOAT_EQ(items_of<MathText>(op)[0]->size, 1.45f * F);
}

TEST_F(MathConstructs, AccentsByName) {
    struct Case {
        const char* name;
        // How many items of each kind the accent adds to the box.
        std::size_t polylines, rules, dots, rings;
    };
    // The last name is no known accent and still draws a single line instead of failing.
    for (const Case& c : {Case{"hat", 1, 0, 0, 0}, Case{"bar", 0, 1, 0, 0}, Case{"vec", 2, 0, 0, 0},
                          Case{"dot", 0, 0, 1, 0}, Case{"ddot", 0, 0, 2, 0}, Case{"ring", 0, 0, 0, 1},
                          Case{"tilde", 1, 0, 0, 0}, Case{"unheard", 1, 0, 0, 0}}) {
        const std::string node = std::string(R"j(["a",")j") + c.name + R"j(",["i","x"]])j";
        const MathBox box = lay(node);
        EXPECT_EQ(items_of<MathPolyline>(box).size(), c.polylines) << c.name;
        EXPECT_EQ(items_of<MathRule>(box).size(), c.rules) << c.name;
        EXPECT_EQ(items_of<MathDot>(box).size(), c.dots) << c.name;
        EXPECT_EQ(items_of<MathRing>(box).size(), c.rings) << c.name;
        // The x alone counts as a single letter; with an accent on it, it no longer does.
        EXPECT_FALSE(box.single_letter);
        // Each accent raises the box by at least 6.4 points over the bare x.
        EXPECT_GE(box.ascent, lay(R"j(["i","x"])j").ascent + 0.32f * F - 1e-3) << c.name;
    }
    EXPECT_EQ(items_of<MathPolyline>(lay(R"j(["a","tilde",["i","x"]])j"))[0]->points.size(), 13u);
}

TEST_F(MathConstructs, HatCentresAndSkews) {
    const auto centre = [&](const char* node) {
        const auto hat = items_of<MathPolyline>(lay(node));
        // The hat has three points: left end, tip, right end. Index 1 is the tip.
        return hat[0]->points[1].x;
    };
    const float x = run_width("x", FontFamily::math_it);
    // Over a single italic letter the tip moves 1.6 points right of the middle; over the group of
    // two letters below it stays centred.
    EXPECT_NEAR(centre(R"j(["a","hat",["i","x"]])j"), x / 2 + 0.08f * F, 1e-3);
    const float xy = lay(R"j(["g",[["i","x"],["i","y"]]])j").width;
    EXPECT_NEAR(centre(R"j(["a","hat",["g",[["i","x"],["i","y"]]]])j"), xy / 2, 1e-3);
    const auto empty = items_of<MathPolyline>(lay(R"j(["a","hat",["g",[]]])j"));
    // Over an empty base the hat still keeps a width of 7.2 points.
    EXPECT_NEAR(empty[0]->points[2].x - empty[0]->points[0].x, 0.36f * F, 1e-3);
}

TEST_F(MathConstructs, DelimitersAreTextUntilTheBodyIsTall) {
    const MathBox low = lay(R"j(["d","(",")",["i","x"]])j");
    EXPECT_TRUE(items_of<MathPolyline>(low).empty());
    // Two brackets and the x, all set as text.
    EXPECT_EQ(items_of<MathText>(low).size(), 3u);
    const MathBox tall = lay(R"j(["d","(",")",["f",["n","1"],["i","x"]]])j");
    const auto drawn = items_of<MathPolyline>(tall);
    ASSERT_EQ(drawn.size(), 2u);
    const MathBox body = lay(R"j(["f",["n","1"],["i","x"]])j");
    // The drawn bracket starts at the top. It covers the body, but at least 0.74 F up and 0.22 F
    // down, and reaches 1.6 points further at each end.
    EXPECT_NEAR(drawn[0]->points.front().y, -(std::max(body.ascent, 0.74f * F) + 0.08f * F), 1e-3);
    EXPECT_NEAR(drawn[0]->points.back().y, std::max(body.descent, 0.22f * F) + 0.08f * F, 1e-3);
    // Empty texts on both sides: the body with 0.05 F and the gap each side.
    const MathBox bare = lay(R"j(["d","","",["i","x"]])j");
    // 1 point and a gap of 0.8 on each side make the box 3.6 wider than the x.
    EXPECT_NEAR(bare.width, run_width("x", FontFamily::math_it) + 2 * (0.05f + 0.04f) * F, 1e-3);
}

TEST_F(MathConstructs, DrawnDelimiterShapes) {
    struct Case {
        const char* text;
        // Points of the first line only; the second line of the double bar is counted but not
        // measured.
        std::size_t lines, points;
    };
    for (const Case& c : {Case{"(", 1, 17}, Case{"]", 1, 4}, Case{"⌊", 1, 3}, Case{"{", 1, 49}, Case{"‖", 2, 2},
                          Case{"⟨", 1, 3}, Case{"|", 1, 2}}) {
        // The extents differ on purpose, 20 up and 10 down, so the checks below would notice the
        // two being swapped.
        const MathBox box = stretched_delimiter(book_, 0, c.text, F, F / 2, F);
        const auto lines = items_of<MathPolyline>(box);
        ASSERT_EQ(lines.size(), c.lines) << c.text;
        EXPECT_EQ(lines[0]->points.size(), c.points) << c.text;
        EXPECT_FLOAT_EQ(box.width, 0.45f * F);
        EXPECT_FLOAT_EQ(box.ascent, F);
        EXPECT_FLOAT_EQ(box.descent, F / 2);
    }
    // The brace points inwards at its middle and bends out at its ends.
    const auto brace = items_of<MathPolyline>(stretched_delimiter(book_, 0, "{", F, F, F))[0];
    // Of 49 points, index 24 is the middle. The box is 9 wide, so the middle sits at 0.72 from the
    // left and the end at 7.38.
    EXPECT_NEAR(brace->points[24].x, 0.08f * 0.45f * F, 1e-3);
    EXPECT_NEAR(brace->points[0].x, 0.82f * 0.45f * F, 1e-3);
    // A text it cannot draw stays a run.
    EXPECT_EQ(items_of<MathText>(stretched_delimiter(book_, 0, "/", F, F, F)).size(), 1u);
}

TEST_F(MathConstructs, MatricesCentreOnTheAxis) {
    const MathBox none = lay(R"j(["m",[],"",""])j");
    EXPECT_EQ(none.width, 0);
    // An empty matrix has no width but still reaches up to the math axis, 6 points above the
    // baseline.
    EXPECT_FLOAT_EQ(none.ascent, 0.3f * F);
    EXPECT_EQ(none.descent, 0);

    const MathBox one = lay(R"j(["m",[[["i","x"]]],"(",")"])j");
    EXPECT_EQ(items_of<MathPolyline>(one).size(), 2u) << "matrix brackets are always drawn";
    EXPECT_NEAR((one.ascent - one.descent) / 2, 0.3f * F, 1e-3);

    // "rl": columns 0 and 2 to the right, column 1 to the left; gaps F, 0.
    const MathBox rl = lay(R"j(["m",[[["n","1"],["n","2"],["n","3"]],[["n","100"],["n","200"],["n","300"]]],"","","rl"])j");
    const auto cells = items_of<MathText>(rl);
    // Cells come row by row, so the first three are 1, 2 and 3 from the top row.
    ASSERT_EQ(cells.size(), 6u);
    // Only "1" and "100" are measured. The positions expected for the other cells rely on all
    // digits being equally wide.
    const float w1 = run_width("1"), w100 = run_width("100");
    EXPECT_NEAR(cells[0]->at.x, w100 - w1, 1e-3);            // right in column 0
    EXPECT_NEAR(cells[1]->at.x, w100 + F, 1e-3);             // left in column 1
    // Column 2 begins after two columns and the single gap of F; the short number is then pushed
    // right by the width it lacks.
    EXPECT_NEAR(cells[2]->at.x, 2 * w100 + F + (w100 - w1), 1e-3);  // gap 0 after column 1
    EXPECT_NEAR(rl.width, 3 * w100 + F, 1e-3);
}

}  // namespace
