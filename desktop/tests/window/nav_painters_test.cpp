// The shared painters: thousands commas, one cut line of text, list rows.
#include <cstdint>
#include <limits>
#include <string>

#include "app/panes/group_thousands.h"
#include "theme/list_row.h"
#include "theme/text_line.h"
#include "window/navigation_fixture.h"

namespace qorvel {
namespace {

using testing::NavFixture;

TEST(NavGroupThousands, CommasEveryThreeDigitsFromTheRight) {
    // The pairs sit on both sides of the first comma (999 and 1,000) and end with the largest
    // 64-bit value, whose 20 digits leave a leading group of two.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {65536, "65,536"},
        {100000, "100,000"},
        {1000000, "1,000,000"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(group_thousands(value), text) << value;
}

class NavTextLine : public NavFixture {
protected:
    ImFont& font() { return *context.fonts().font(FontFamily::proportional, 14); }
    // Measures with the same font and size that the tests pass to fit_text_line, so the widths
    // compare directly. The huge maximum and the zero wrap width keep the text on one uncut line.
    float width(const std::string& text) { return font().CalcTextSizeA(14, 1e9f, 0, text.c_str()).x; }
};

TEST_F(NavTextLine, CutsAtTheLongestPrefixThatFitsWithTheEllipsis) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string text = "Michaelis-Menten kinetics with competitive inhibition";
    EXPECT_EQ(fit_text_line(font(), 14, text, width(text)), text);  // exactly fits: whole
    // Empty text stays empty even with no room at all; an ellipsis would claim that something had
    // been cut.
    EXPECT_EQ(fit_text_line(font(), 14, "", 0), "");
    for (const float limit : {40.0f, 90.0f, 200.0f}) {
        const std::string cut = fit_text_line(font(), 14, text, limit);
        // This must hold before the next line, where subtracting the ellipsis length from a
        // shorter string would wrap around.
        ASSERT_TRUE(cut.ends_with(ellipsis)) << limit;
        const std::string prefix = cut.substr(0, cut.size() - ellipsis.size());
        EXPECT_TRUE(text.starts_with(prefix)) << cut;
        EXPECT_LE(width(cut), limit);
        // One more character would not fit.
        EXPECT_GT(width(text.substr(0, prefix.size() + 1) + ellipsis), limit) << cut;
    }
    // Too narrow for any character: the ellipsis alone.
    EXPECT_EQ(fit_text_line(font(), 14, text, 1), ellipsis);
}

TEST_F(NavTextLine, NeverSplitsACharacter) {
    const std::string text = "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4 \xE2\x86\x92 \xCE\xB5\xCE\xB6";  // αβγδ → εζ
    // Each limit is below the full width, so each call has to cut. The step of 3 moves the cut
    // through the two-byte letters and the three-byte arrow.
    for (float limit = 5; limit < width(text); limit += 3) {
        const std::string cut = fit_text_line(font(), 14, text, limit);
        // The ellipsis takes three bytes. What remains must end before a lead byte such as 0xCE,
        // which gives 0xC0 under the mask below, and not before a continuation byte such as 0xB2,
        // which gives 0x80.
        const std::string prefix = cut.substr(0, cut.size() - 3);
        ASSERT_TRUE(text.starts_with(prefix));
        // The prefix ends where a character starts in the text.
        ASSERT_TRUE(prefix.size() == text.size() || (static_cast<unsigned char>(text[prefix.size()]) & 0xC0) != 0x80)
            << limit;
    }
}

// Pixels spanned by what the host window's draw list received during `paint`.
float painted_span(const std::function<void()>& paint) {
    // Needs a current window, so it is called inside frame(). Counting from the present buffer
    // size leaves out what the host window has already drawn.
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const int before = draw->VtxBuffer.Size;
    paint();
    // The bounds start inverted so that the first vertex replaces both. With no new vertices they
    // stay that way, which is why the return falls back to 0.
    float left = 1e9f, right = -1e9f;
    for (int i = before; i < draw->VtxBuffer.Size; ++i) {
        left = std::min(left, draw->VtxBuffer[i].pos.x);
        right = std::max(right, draw->VtxBuffer[i].pos.x);
    }
    return draw->VtxBuffer.Size > before ? right - left : 0;
}

TEST_F(NavTextLine, PaintLineKeepsTenPointsAtLeastAndPaintsNothingForEmptyText) {
    // empty starts at 1 so that the expected 0 can only come from the paint call.
    float tiny = 0, ten = 0, empty = 1;
    frame([&] {
        const Rgba colour = palette.text;
        // Rooms of 4 and 10 must paint the same span, because the smaller one is raised to ten
        // points. The lines differ only in height on the page, so their spans compare exactly.
        tiny = painted_span([&] { paint_line(context, {100, 100}, "Population growth", 14, colour, 4, false); });
        ten = painted_span([&] { paint_line(context, {100, 130}, "Population growth", 14, colour, 10, false); });
        empty = painted_span([&] { paint_line(context, {100, 160}, "", 14, colour, 100, false); });
    });
    EXPECT_GT(tiny, 0);
    EXPECT_EQ(tiny, ten);
    EXPECT_LE(tiny, 10.5f);
    EXPECT_EQ(empty, 0);
}

TEST_F(NavTextLine, ListRowIsFullWidthAndReportsItsClick) {
    ButtonResult row;
    bool clicked = false;
    const auto draw = [&] {
        ImGui::Dummy({0, 0});
        row = list_row(context, palette, "Hardy-Weinberg equilibrium", true, false);
        // click() runs this three times and row is overwritten in each frame, so a click reported
        // in one of them has to be latched.
        clicked = clicked || row.clicked;
    };
    // A first frame is needed to learn where the row lies; the click below aims at the middle of
    // that rectangle.
    frame(draw);
    EXPECT_FLOAT_EQ(row.max.y - row.min.y, kListRowHeight);
    // The host window is 280 wide and the row fills it between the paddings: a padding of 8 would
    // give 280 - 16 = 264.
    EXPECT_FLOAT_EQ(row.max.x - row.min.x, ImGui::GetStyle().WindowPadding.x * -2 + 280);
    click({(row.min.x + row.max.x) / 2, (row.min.y + row.max.y) / 2}, draw);
    EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace qorvel
