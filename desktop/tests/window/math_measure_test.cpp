// Measuring formulas (every tree of the built-in manifest among them),
// painting laid-out boxes, and fitting a formula to its pane.
#include <cmath>

#include "math/formula_lines.h"
#include "math/math_paint.h"
#include "math_fixture.h"
#include "model/manifest_shelf.h"
#include "model/math_node_check.h"

namespace {

using namespace qorvel;
using namespace qorvel::testing;

using MathMeasure = MathFixture;

// measure_formula gives either three numbers or an error text, so the test asserts which one came
// back before reading it. An empty group is refused because its three sizes are all zero, as the
// message spells out.
TEST_F(MathMeasure, SizesAndRefusals) {
    const auto empty = measure_formula(*book_, tree(R"j(["g",[]])j"), 21);
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), "empty or not finite: 0 x 0+0");
    // A lone space is accepted although its second and third numbers are zero: its width of 1 em
    // at size 21 is 21, so a zero height by itself is no reason for refusal.
    const auto space = measure_formula(*book_, tree(R"j(["s",1])j"), 21);
    ASSERT_TRUE(space);
    EXPECT_FLOAT_EQ((*space)[0], 21);
    EXPECT_EQ((*space)[1], 0);
    EXPECT_EQ((*space)[2], 0);
    const auto bad = measure_formula(*book_, tree(R"j(["s","x"])j"), 21);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "s: em");
    const auto x = measure_formula(*book_, tree(R"j(["i","x"])j"), 21);
    ASSERT_TRUE(x);
    EXPECT_GT((*x)[0], 0);
    // These two numbers scale with the font size: at 21 they are 0.54 x 21 = 11.34 and 0.02 x 21 =
    // 0.42. Other font metrics would need other factors here.
    EXPECT_FLOAT_EQ((*x)[1], 0.54f * 21);
    EXPECT_FLOAT_EQ((*x)[2], 0.02f * 21);
}

TEST_F(MathMeasure, EveryManifestFormulaAndConditionMeasures) {
    const Manifest* manifest = manifest_for("orvane");
    ASSERT_NE(manifest, nullptr);
    std::size_t formulas = 0;
    for (const auto& [key, cap] : manifest->caps) {
        if (cap.math) {
            const auto size = measure_formula(*book_, *cap.math, 21);
            EXPECT_TRUE(size) << key << ": " << (size ? "" : size.error());
            ++formulas;
        }
        for (const auto& condition : cap.cond_math) {
            // An entry may be unset or hold a JSON null. Both mean there is nothing to measure,
            // and the unset case has to be tested first because is_null() reads through the entry.
            if (!condition || condition->is_null()) continue;
            const auto size = measure_formula(*book_, *condition, 15.5f);
            EXPECT_TRUE(size) << key << " condition: " << (size ? "" : size.error());
        }
    }
    // Without a lower bound on the count, a manifest that loaded without formulas would let the
    // loop pass with nothing measured.
    EXPECT_GT(formulas, 50u);
}

TEST_F(MathMeasure, PaintingMovesWithTheOrigin) {
    // One box is painted at two origins, (10, 50) and (30, 80), so matching vertices must differ
    // by 20 across and 30 down.
    const MathBox box = lay(R"j(["f",["n","1"],["q",["i","x"]]])j");
    ImDrawList first(ImGui::GetDrawListSharedData()), second(ImGui::GetDrawListSharedData());
    for (ImDrawList* list : {&first, &second}) {
        // A draw list made outside a window has no clip rectangle or texture of its own, so both
        // are pushed before painting. The clip rectangle is wide enough that no text is culled,
        // which would change the vertex count.
        list->_ResetForNewFrame();
        list->PushClipRect({-10000, -10000}, {10000, 10000});
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    }
    paint_math_items(first, {10, 50}, 1.0f, box, IM_COL32(255, 0, 0, 255));
    paint_math_items(second, {30, 80}, 1.0f, box, IM_COL32(255, 0, 0, 255));
    // Equal sizes are asserted first because the loop indexes both buffers by the first one's
    // count.
    ASSERT_EQ(first.VtxBuffer.Size, second.VtxBuffer.Size);
    ASSERT_GT(first.VtxBuffer.Size, 0);
    bool red = false, text_colour = false;
    for (int i = 0; i < first.VtxBuffer.Size; ++i) {
        EXPECT_NEAR(second.VtxBuffer[i].pos.x - first.VtxBuffer[i].pos.x, 20, 1e-3);
        EXPECT_NEAR(second.VtxBuffer[i].pos.y - first.VtxBuffer[i].pos.y, 30, 1e-3);
        red = red || first.VtxBuffer[i].col == IM_COL32(255, 0, 0, 255);
        // This colour is in neither paint call, so finding it shows that it travelled inside the
        // box from layout. One vertex of each colour is enough to set its flag.
        text_colour = text_colour || first.VtxBuffer[i].col == IM_COL32(1, 2, 3, 255);
    }
    EXPECT_TRUE(red) << "the bar and the root sign take the painter's colour";
    EXPECT_TRUE(text_colour) << "digits keep the colour fixed at layout";

    ImDrawList empty(ImGui::GetDrawListSharedData());
    empty._ResetForNewFrame();
    empty.PushClipRect({-10000, -10000}, {10000, 10000});
    paint_math_items(empty, {0, 0}, 1.0f, MathBox{}, IM_COL32_WHITE);
    EXPECT_EQ(empty.VtxBuffer.Size, 0);
}

TEST(FormulaPieces, WideSpacesCutTheTopLevelGroup) {
    const auto parse = [](std::string_view json) { return *qo::json::parse_json(json); };
    // A group is a tag followed by its list of children, hence the [1] in the checks. The space of
    // 1.0 cuts and is dropped, leaving A alone, while the space of 0.25 stays between B and C and
    // makes three children.
    const auto pieces = formula_pieces(parse(R"j(["g",[["i","A"],["s",1.0],["i","B"],["s",0.25],["i","C"]]])j"));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].as_array()[1].as_array().size(), 1u);
    EXPECT_EQ(pieces[1].as_array()[1].as_array().size(), 3u);
    // Five children become 2 + 2 because just one space, the first 1 after A, is used up as a cut.
    // The spaces at the start and right after the cut have nothing before them to separate.
    const auto leading = formula_pieces(parse(R"j(["g",[["s",2],["i","A"],["s",1],["s",1],["i","B"]]])j"));
    ASSERT_EQ(leading.size(), 2u);
    EXPECT_EQ(leading[0].as_array()[1].as_array().size(), 2u) << "a leading space stays in its piece";
    EXPECT_EQ(leading[1].as_array()[1].as_array().size(), 2u) << "a space right after a break stays";
    EXPECT_EQ(formula_pieces(parse(R"j(["i","x"])j")).size(), 1u);
}

TEST_F(MathMeasure, WideFormulasBreakAtWideSpacesAndShrink) {
    const qo::json::Value formula =
        tree(R"j(["g",[["i","A"],["o","="],["i","B"],["s",1.0],["i","C"],["o","="],["i","D"]]])j");
    // The width at full size is the yardstick: one point more than this must keep the formula on
    // one line.
    const float whole = layout_formula(*book_, 0, formula, {21, 21, true}).width;
    // Room for it all: one line.
    EXPECT_EQ(formula_lines(*book_, 0, formula, whole + 1).size(), 1u);
    // Room for one piece: two lines, each no wider than the room.
    const float piece = layout_formula(*book_, 0, formula_pieces(formula)[0], {21, 21, true}).width;
    const auto two = formula_lines(*book_, 0, formula, std::max(piece + 2, 80.0f));
    // Real font widths decide whether the whole formula is wider than the chosen room, which is at
    // least 80. If it fits there, two lines are not expected and the check is skipped.
    if (whole > std::max(piece + 2, 80.0f)) {
        EXPECT_EQ(two.size(), 2u);
    }
    // A formula with no wide space, far too wide: shrunk once to 70 %.
    const qo::json::Value long_row =
        tree(R"j(["g",[["i","alpha"],["o","+"],["i","beta"],["o","+"],["i","gamma"],["o","+"],["i","delta"]]])j");
    const float natural = layout_formula(*book_, 0, long_row, {21, 21, true}).width;
    // A quarter of the natural width is less than even the 70 % size needs, so the line stays too
    // wide. The size stops at 21 x 0.7 = 14.7 instead of shrinking on until it fits.
    const auto shrunk = formula_lines(*book_, 0, long_row, natural / 4);
    ASSERT_EQ(shrunk.size(), 1u);
    EXPECT_NEAR(shrunk[0].width, layout_formula(*book_, 0, long_row, {21 * 0.7f, 21 * 0.7f, true}).width, 1e-3);
    // Needing only 90 % is within the 70 % limit, so here the shrunk line must really fit, give or
    // take half a point.
    const auto slightly = formula_lines(*book_, 0, long_row, natural * 0.9f);
    EXPECT_LE(slightly[0].width, natural * 0.9f + 0.5f);
}

TEST_F(MathMeasure, ConditionsShrinkToTheirLeastSize) {
    const qo::json::Value condition = tree(R"j(["g",[["i","alpha"],["o","+"],["i","beta"],["o","+"],["i","gamma"],["o","="],["n","1"]]])j");
    const float natural = layout_formula(*book_, 0, condition, {15.5f, 15.5f, false}).width;
    EXPECT_FLOAT_EQ(condition_formula(*book_, 0, condition, natural + 100).width, natural);
    // 11.625 is three quarters of 15.5, so a natural width above 80 x 15.5 / 11.625, about 106.7,
    // is still wider than 80 at the smaller size. That keeps the formula long enough to need the
    // least size.
    ASSERT_GT(natural, 80 * 15.5f / 11.625f);
    const float narrow = condition_formula(*book_, 0, condition, 10).width;
    EXPECT_NEAR(narrow, layout_formula(*book_, 0, condition, {11.625f, 11.625f, false}).width, 1e-3);
}

}  // namespace
