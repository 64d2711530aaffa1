// The typesetter's layout rules over a real font atlas: run extents,
// operator and word spacing, fractions, roots, scripts and primes.
#include <cmath>

#include "math_fixture.h"

namespace {

using namespace qorvel;
using namespace qorvel::testing;

// Lays out formula nodes from JSON and checks the sizes and positions in the boxes against fixed
// shares of F, a text size of 20. Many tests compare two layouts, such as a row with its items
// laid out alone or a script in place with the same script by itself, so that glyph widths cancel
// out and only the added spacing or shift remains. Items are read in the order they were placed,
// the base before its scripts. y grows downwards from the baseline. The size, base size and
// display flag given to lay decide how large scripts and spaces become.
constexpr float F = 20;

using MathLayout = MathFixture;

TEST_F(MathLayout, RunExtentsComeFromCharacterClasses) {
    struct Case {
        const char* text;
        float ascent, descent;
    };
    // The extents follow the kinds of characters in the text: "ace" reaches 10.8 up and 0.4 down,
    // while "Ap" takes 14.8 from its tall A and 4.4 from its p.
    for (const Case& c : {Case{"ace", 0.54f, 0.02f}, Case{"Ap", 0.74f, 0.22f}, Case{"(", 0.74f, 0.22f},
                          Case{"", 0.54f, 0.02f}, Case{"7", 0.74f, 0.02f}, Case{"\u03B2", 0.54f, 0.22f}}) {
        const MathBox box = layout_math_text(book_, c.text, FontFamily::math, F, 0);
        EXPECT_FLOAT_EQ(box.ascent, c.ascent * F) << c.text;
        EXPECT_FLOAT_EQ(box.descent, c.descent * F) << c.text;
        ASSERT_EQ(box.items.size(), 1u);
    }
    EXPECT_GT(run_width("ace"), run_width("a"));
}

TEST_F(MathLayout, IdentifiersOfOneCharacterAreSingleLetters) {
    EXPECT_TRUE(lay(R"j(["i","x"])j").single_letter);
    // The JSON reader turns the escape into one Greek letter. It takes two bytes in UTF-8, so
    // characters are counted here, not bytes.
    EXPECT_TRUE(lay(R"j(["i","\u03bc"])j").single_letter);
    EXPECT_FALSE(lay(R"j(["i","xy"])j").single_letter);
    EXPECT_FALSE(lay(R"j(["i",""])j").single_letter);
    // The same x in an "r" node is no single letter: the node's kind counts as well as its length.
    EXPECT_FALSE(lay(R"j(["r","x"])j").single_letter);
}

TEST_F(MathLayout, EmptyGroupIsAnEmptyBox) {
    const MathBox box = lay(R"j(["g",[]])j");
    EXPECT_TRUE(box.items.empty());
    EXPECT_EQ(box.width, 0);
    EXPECT_EQ(box.ascent, 0);
    EXPECT_EQ(box.descent, 0);
}

// The spacing a row adds: its width less the widths of its items laid out
// alone.
TEST_F(MathLayout, RowSpacingOfOperatorsWordsAndPunctuation) {
    struct Case {
        const char* row;
        float size;
        bool display;
        float spacing;  // in F of the row
        const char* why;
    };
    // Each spacing is the total for the row, both sides of an operator together: a − b gains 0.44
    // of 20, or 8.8 points. The script row is 14 points in size and gains 0.264 of that, about
    // 3.7.
    const Case cases[] = {
        {R"j([["i","a"],["o","−"],["i","b"]])j", F, true, 0.44f, "binary minus"},
        {R"j([["i","a"],["o","="],["o","−"],["i","b"]])j", F, true, 0.56f, "minus after = is a prefix"},
        {R"j([["o","−"],["i","b"]])j", F, true, 0, "leading minus"},
        {R"j([["i","a"],["o","-"],["i","b"]])j", F, true, 0.56f, "ASCII hyphen is a relation"},
        {R"j([["i","a"],["o","≤"],["i","b"]])j", F, true, 0.56f, "relation"},
        {R"j([["i","a"],["o","−"],["i","b"]])j", 0.7f * F, false, 0.44f * 0.6f, "script row"},
        {R"j([["i","a"],["o","−"],["i","b"]])j", 0.7f * F, true, 0.44f, "display keeps full spaces"},
        {R"j([["r","ln"],["i","x"]])j", F, true, 0.2f, "word before identifier"},
        {R"j([["r","ln"],["r","("]])j", F, true, 0, "word before bracket"},
        {R"j([["r",")"],["r","sin"]])j", F, true, 0.2f, "word after close"},
        {R"j([["r","d"],["i","x"]])j", F, true, 0, "one letter is no word"},
        {R"j([["i","a"],["p",","],["i","b"]])j", F, true, 0.17f, "comma"},
    };
    for (const Case& c : cases) {
        // Wraps the row in a group node, giving ["g",[...]].
        const std::string json = std::string(R"j(["g",)j") + c.row + "]";
        // F is passed as the base size, so a row at 0.7 F counts as a script. Only with display
        // off do its spaces shrink.
        const MathBox row = lay(json, c.size, c.display, F);
        float items = 0;
        const qo::json::Value parts = tree(c.row);
        for (const qo::json::Value& item : parts.as_array()) {
            // Each item gets the same size, base and display flag as in the row, so the difference
            // in width can come only from the spaces between items.
            items += layout_math_node(context(), item, {c.size, F, c.display}).width;
        }
        EXPECT_NEAR(row.width - items, c.spacing * c.size, 1e-3) << c.why;
    }
}

TEST_F(MathLayout, FractionBarSwitchKeepsGeometry) {
    const MathBox with = lay(R"j(["f",["n","1"],["i","x"]])j");
    // The trailing 0 switches the bar off.
    const MathBox without = lay(R"j(["f",["n","1"],["i","x"],0])j");
    EXPECT_EQ(items_of<MathRule>(with).size(), 1u);
    EXPECT_TRUE(items_of<MathRule>(without).empty());
    EXPECT_FLOAT_EQ(with.width, without.width);
    const auto texts_with = items_of<MathText>(with), texts_without = items_of<MathText>(without);
    ASSERT_EQ(texts_with.size(), 2u);
    // Numerator and denominator must stay exactly in place when the bar goes.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(texts_with[i]->at.x, texts_without[i]->at.x);
        EXPECT_FLOAT_EQ(texts_with[i]->at.y, texts_without[i]->at.y);
    }
    // Numerator above the axis, denominator below; parts at full size in
    // display style, script size outside it.
    EXPECT_LT(texts_with[0]->at.y, texts_with[1]->at.y);
    EXPECT_FLOAT_EQ(texts_with[0]->size, F);
    const MathBox text_style = lay(R"j(["f",["n","1"],["i","x"]])j", F, false);
    // 14.2 points, the script size.
    EXPECT_FLOAT_EQ(items_of<MathText>(text_style)[0]->size, 0.71f * F);
}

TEST_F(MathLayout, RootSignSpansTheRadicand) {
    const MathBox box = lay(R"j(["q",["i","x"]])j");
    const auto signs = items_of<MathPolyline>(box);
    ASSERT_EQ(signs.size(), 1u);
    ASSERT_EQ(signs[0]->points.size(), 5u);
    const float x_width = run_width("x", FontFamily::math_it);
    // The sign takes 12.4 points before the radicand, and 3.2 follow it.
    EXPECT_NEAR(box.width, 0.62f * F + x_width + 0.16f * F, 1e-3);
    // The last of the five points is the right end of the bar. It passes the x by 2 points, which
    // leaves 1.2 of the box after it.
    EXPECT_NEAR(signs[0]->points[4].x, 0.62f * F + x_width + 0.1f * F, 1e-3);
    const MathBox indexed = lay(R"j(["q",["i","x"],["n","3"]])j");
    // Not strictly greater, since a small index may fit into the room the sign already takes.
    EXPECT_GE(indexed.width, box.width);
    EXPECT_EQ(items_of<MathText>(indexed).size(), 2u);
}

TEST_F(MathLayout, PrimeSitsCloseAfterASingleLetter) {
    const float x_width = run_width("x", FontFamily::math_it);
    const MathBox prime = lay(R"j(["^",["i","x"],["r","′"]])j");
    const auto texts = items_of<MathText>(prime);
    ASSERT_EQ(texts.size(), 2u);
    // The prime starts 3.4 points after the end of the x.
    EXPECT_NEAR(texts[1]->at.x, x_width + 0.17f * F, 1e-3);
    // A prime is set at 18.4 points, much larger than the 14.2 of an ordinary superscript.
    EXPECT_FLOAT_EQ(texts[1]->size, 0.92f * F);
    // x′²: the prime, then the 2 as an ordinary superscript after it.
    const MathBox squared = lay(R"j(["^",["i","x"],["g",[["r","′"],["n","2"]]]])j");
    const auto parts = items_of<MathText>(squared);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2]->text, "2");
    EXPECT_GT(parts[2]->at.x, parts[1]->at.x);
    EXPECT_FLOAT_EQ(parts[2]->size, 0.71f * F);
}

TEST_F(MathLayout, SubscriptAndSuperscriptKeepClear) {
    // The second formula has fractions for scripts, tall enough to run into each other unless they
    // are moved apart.
    for (const char* json : {R"j(["^_",["i","x"],["i","i"],["n","2"]])j",
                             R"j(["^_",["i","x"],["f",["n","1"],["n","2"]],["f",["n","1"],["n","2"]]])j"}) {
        const qo::json::Value t = tree(json);
        // This has to equal the style the typesetter gives scripts; otherwise the differences
        // below would not be pure shifts.
        const MathStyle small{0.71f * F, F, false};
        // In a "^_" node the base is at index 1, the subscript at 2 and the superscript at 3.
        const MathBox sub = layout_math_node(context(), t.as_array()[2], small);
        const MathBox sup = layout_math_node(context(), t.as_array()[3], small);
        // Items: the base's text, the superscript's, then the subscript's.
        const auto placed = items_of<MathText>(lay(json));
        const auto sup_texts = items_of<MathText>(sup), sub_texts = items_of<MathText>(sub);
        ASSERT_EQ(placed.size(), 1 + sup_texts.size() + sub_texts.size());
        // How far the superscript was raised: the y of its first text when laid out alone, less
        // its y in the finished formula.
        const float u = sup_texts[0]->at.y - placed[1]->at.y;
        // How far the subscript was lowered. Its first text comes after the base and all the
        // superscript's texts.
        const float d = placed[1 + sup_texts.size()]->at.y - sub_texts[0]->at.y;
        // The superscript's bottom and the subscript's top, both as heights above the baseline,
        // must be at least 2.4 points apart.
        EXPECT_GE((u - sup.descent) - (sub.ascent - d), 0.12f * F - 1e-3) << json;
    }
}

TEST_F(MathLayout, SubscriptOnALargeOperatorBecomesItsLimit) {
    // The operator has no limits of its own, so the script takes the free lower place and the box
    // matches one written with that limit.
    const MathBox scripted = lay(R"j(["_",["L","∑",null,null],["i","i"]])j");
    const MathBox limit = lay(R"j(["L","∑",["i","i"],null])j");
    EXPECT_FLOAT_EQ(scripted.width, limit.width);
    EXPECT_FLOAT_EQ(scripted.descent, limit.descent);
}

TEST_F(MathLayout, GroupNodeHoldsItsNodesInOrder) {
    const qo::json::Value g = make_group_node({tree(R"j(["i","a"])j"), tree(R"j(["n","1"])j")});
    EXPECT_EQ(g.as_array()[0].as_string(), "g");
    ASSERT_EQ(g.as_array()[1].as_array().size(), 2u);
    // Follows the tree down: the group's list, its second node, then that node's text.
    EXPECT_EQ(g.as_array()[1].as_array()[1].as_array()[1].as_string(), "1");
}

}  // namespace
