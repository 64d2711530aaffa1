// Bounding a figure's coordinates before rasterising: number clamping,
// straight-path clipping, the two-decimal writer, the dark greys, and the
// straight colours and picture sizes of the rasteriser's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "compute/straight_colours.h"
#include "compute/svg_rewrite.h"

namespace {

using namespace qorvel;

// Runs tables of inputs and exact expected texts through the functions that prepare a figure for
// drawing and the ones that convert its pixels afterwards. Numbers are first tested alone, then
// inside path data, then inside a whole SVG text, where an attribute's name decides whether its
// value is clamped or clipped. The pixel tests use straight_pixel, itself checked against fixed
// rows, as the reference for the buffer conversion. No state is shared, so the tests can run in
// any order.
TEST(SvgRewrite, FormatTwoDecimals) {
    struct Row {
        double x;
        const char* text;
    };
    // Trailing zeros and a bare decimal point are dropped, so 2.5 stays "2.5" and 3 is "3".
    // Rounding -0.004 gives zero but keeps the sign, hence "-0".
    for (const Row& c : {Row{0, "0"}, Row{100, "100"}, Row{0.1, "0.1"}, Row{2.5, "2.5"}, Row{3, "3"},
                         Row{-0.004, "-0"}, Row{4520, "4520"}, Row{1.239, "1.24"}, Row{-100000, "-100000"},
                         Row{std::numeric_limits<double>::infinity(), "inf"}, Row{std::nan(""), "NaN"}}) {
        EXPECT_EQ(format_2dp(c.x), c.text) << c.x;
    }
}

TEST(SvgRewrite, ClampNumbersTokenByToken) {
    struct Row {
        const char* value;
        const char* clamped;
    };
    // Numbers beyond 100000 either way become the limit, but 1e400 overflows a double and becomes
    // 0. Numbers within range keep their spelling, so "12.50" is not shortened. A minus sign
    // starts a new number without a separator: "7-300000" is read as 7 and -300000.
    for (const Row& c : {Row{"1e400", "0"}, Row{"250000", "100000"}, Row{"-3.5e5", "-100000"},
                         Row{"12.50", "12.50"}, Row{"+5", "+5"}, Row{"1e3", "1e3"},
                         Row{"0,0 200000,-5 7-300000", "0,0 100000,-5 7-100000"}, Row{"10%", "10%"},
                         Row{"e5 .", "e5 ."}, Row{"", ""}}) {
        EXPECT_EQ(clamp_numbers(c.value), c.clamped) << c.value;
    }
}

TEST(SvgRewrite, StraightPathsWithFarPointsAreClipped) {
    struct Row {
        const char* d;
        const char* rewritten;
        const char* why;
    };
    // Clipping needs upper-case straight commands, complete pairs and a far point; otherwise the
    // text is only clamped. In the row that leaves and comes back, the first line is cut at x =
    // 4520, the second lies wholly at x = 5000 and draws nothing, and the third re-enters at
    // 4520,100. That re-entry needs its own M, or a false line would join the two pieces.
    const Row cases[] = {
        {"M 0 0 L 5000 0", "M0,0 L4520,0", "clipped at the right edge, one move"},
        {"M 0  0 L 10 20", "M 0  0 L 10 20", "near coordinates keep their text"},
        {"M 5000 5000 L 6000 6000", "M0,0", "entirely outside"},
        {"M -5000 10 L 5000 10", "M-4000,10 L4520,10", "crossing the whole box"},
        {"M 0 0 L 5000 0 L 5000 100 L 0 100", "M0,0 L4520,0 M4520,100 L0,100", "leaving and coming back"},
        {"M 0 0 C 1 1 2 2 5000 0", "M 0 0 C 1 1 2 2 5000 0", "curve: only clamped"},
        {"M 0 0 l 200000 0", "M 0 0 l 100000 0", "lower-case command: only clamped"},
        {"M 0 0 L 5000", "M 0 0 L 5000", "odd number count: only clamped"},
        {"M 0,0 5000,0", "M0,0 L4520,0", "pairs after a move draw lines"},
    };
    for (const Row& c : cases) EXPECT_EQ(clip_path_data(c.d), c.rewritten) << c.why;
}

TEST(SvgRewrite, OnlyListedAttributesAfterASpace) {
    // The tab and the line breaks sit in ordinary literals because a raw string would keep \t and
    // \n as two characters each.
    const std::string svg =
        R"(<svg width="600000" height="340"><rect x="1e400" y="-3.5e5" fill="#85828f" data-x="900000"/>)"
        "<polyline points=\"0,0 250000,5\"/><path d=\"M 0 0 L 5000 0\"/><line\tx1=\"900000\"/>"
        "<text\nx=\"900000\">z=\"900000\"</text></svg>";
    const std::string out = rewrite_svg_attributes(svg);
    EXPECT_NE(out.find(R"(width="100000")"), std::string::npos);
    EXPECT_NE(out.find(R"(x="0" y="-100000")"), std::string::npos);
    EXPECT_NE(out.find(R"(data-x="900000")"), std::string::npos) << "not a listed name";
    // 250000 would end at 4520 if it were clipped as path data is; 100000 shows that only the
    // number limit was applied.
    EXPECT_NE(out.find(R"(points="0,0 100000,5")"), std::string::npos) << "points are clamped, not clipped";
    EXPECT_NE(out.find(R"(d="M0,0 L4520,0")"), std::string::npos);
    EXPECT_NE(out.find("\tx1=\"900000\""), std::string::npos) << "after a tab";
    EXPECT_NE(out.find("\nx=\"900000\""), std::string::npos) << "after a line break";
    // An unclosed value ends the scan and keeps the rest.
    EXPECT_EQ(rewrite_svg_attributes(R"(<a x="5" y="900000)"), R"(<a x="5" y="900000)");
}

TEST(SvgRewrite, DarkGreysSwapExactLowerCaseTexts) {
    // The last colour differs only in its capital F and must come through unchanged.
    EXPECT_EQ(swap_dark_greys("#85828f #7f7c8a #8a8794 #85828F"), "#b4b1bf #b9b6c4 #a19eac #85828F");
}

TEST(StraightColours, PremultipliedPixelsBecomeStraight) {
    using Pixel = std::array<std::uint8_t, 4>;
    struct Row {
        Pixel in, out;
    };
    // Each colour is multiplied by 255 and divided by alpha, then rounded: 64 * 255 / 128 = 127.5
    // gives 128. Alpha 0 gives all zeros, which avoids a division by zero. A colour larger than
    // its alpha is capped, as 200 * 255 / 100 = 510 becomes 255.
    for (const Row& c : {Row{{0, 0, 0, 0}, {0, 0, 0, 0}}, Row{{9, 9, 9, 0}, {0, 0, 0, 0}},
                         Row{{128, 0, 0, 128}, {255, 0, 0, 128}}, Row{{10, 20, 30, 255}, {10, 20, 30, 255}},
                         Row{{64, 32, 0, 128}, {128, 64, 0, 128}}, Row{{200, 0, 0, 100}, {255, 0, 0, 100}}}) {
        EXPECT_EQ(straight_pixel(c.in[0], c.in[1], c.in[2], c.in[3]), c.out);
    }
}

// Every premultiplied word, in place and into another buffer, as straight_pixel.
TEST(StraightColours, ArgbWordsBecomeStraightRgbaBytes) {
    std::vector<std::uint8_t> argb;
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t c = 0; c < 256; ++c) {
            // Alpha and red take every pair of values, 65536 words, with green and blue derived
            // from red. Colours above alpha are included, so the cap is exercised too.
            const std::uint32_t word = a << 24 | c << 16 | (255 - c) << 8 | (c * 7) % 256;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&word);
            argb.insert(argb.end(), bytes, bytes + 4);
        }
    }
    const std::size_t count = argb.size() / 4;
    std::vector<std::uint8_t> rgba(argb.size());
    straight_rgba_from_argb(argb.data(), rgba.data(), count);
    std::vector<std::uint8_t> in_place = argb;
    // Source and destination are the same buffer here, so a pixel must be read in full before its
    // bytes are overwritten.
    straight_rgba_from_argb(in_place.data(), in_place.data(), count);
    EXPECT_EQ(in_place, rgba);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t word;
        // Copying the bytes back into a word restores the machine's own byte order, so the shifts
        // below find alpha in the top byte on any platform.
        std::memcpy(&word, argb.data() + i * 4, 4);
        const auto expected = straight_pixel(static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                                             static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24));
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i * 4)))
            << "pixel " << i;
    }
}

// The product is rounded up and kept from 1 to 4096: 100.2 gives 101, and 520 * 100 = 52000 gives
// 4096. Zero, negative and NaN scales all give 1, so a picture never has an empty side.
TEST(StraightColours, PictureExtentRoundsUpWithinLimits) {
    EXPECT_EQ(picture_extent(520, 2.0f), 1040u);
    EXPECT_EQ(picture_extent(340, 1.5f), 510u);
    EXPECT_EQ(picture_extent(520, 0.0f), 1u);
    EXPECT_EQ(picture_extent(520, -1.0f), 1u);
    EXPECT_EQ(picture_extent(520, std::nanf("")), 1u);
    EXPECT_EQ(picture_extent(520, 100.0f), 4096u);
    EXPECT_EQ(picture_extent(100.2f, 1.0f), 101u);
}

}  // namespace
