// Tests of the SVG number writer and documents.
#include "qo/figures/svg_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "figure_fixture.h"
#include "qo/figures/svg_number.h"

namespace qo {
namespace {

// The tests cover the number writers, the document frame around a figure body, text escaping and
// shortening, and the captions of finished figures. The writers share one non-finite mark: writing
// a NaN or infinity sets it, and taking it returns and clears it. Finishing a figure takes the
// mark too, so anything written since the last take is reported on that figure. Tests therefore
// clear the mark before they rely on it. The figure fixture passes on whatever its solved member
// holds at the time of the call, which lets one test change the result between figures.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(SvgNumber, WritersRoundAndNeverWriteNonFiniteTexts) {
    struct Case {
        double x;
        std::string fixed1, fixed2, whole, shortest;
        bool mark;
    };
    // A value that rounds to zero loses its minus sign: -0.04 gives "0.0" and "0", while two
    // decimals still show "-0.04". Non-finite values are written as zero, so the mark is the only
    // trace of them.
    const Case cases[] = {
        {96, "96.0", "96.00", "96", "96", false},
        {0.25, "0.2", "0.25", "0", "0.25", false},  // exact tie to even
        {0.75, "0.8", "0.75", "1", "0.75", false},
        {-0.04, "0.0", "-0.04", "0", "-0.04", false},
        {161.05, "161.1", "161.05", "161", "161.05", false},  // 161.05 lies above the tie
        {nan, "0.0", "0.00", "0", "0", true},
        {inf, "0.0", "0.00", "0", "0", true},
        {-inf, "0.0", "0.00", "0", "0", true},
    };
    for (const Case& c : cases) {
        clear_svg_nonfinite_mark();
        EXPECT_EQ(svg_fixed1(c.x), c.fixed1) << c.x;
        EXPECT_EQ(svg_fixed2(c.x), c.fixed2) << c.x;
        EXPECT_EQ(svg_whole(c.x), c.whole) << c.x;
        EXPECT_EQ(svg_shortest(c.x), c.shortest) << c.x;
        // The mark is read once after all four writers, so it speaks for the group; the second
        // take must then find it cleared.
        EXPECT_EQ(take_svg_nonfinite_mark(), c.mark) << c.x;
        EXPECT_FALSE(take_svg_nonfinite_mark());
    }
}

TEST(SvgNumber, SaturatingIntegerConversion) {
    // NaN gives 0, fractions are cut toward zero and anything outside the range goes to the nearer
    // end. 9223372036854775808.0 is 2^63, one more than INT64_MAX, where a plain cast would be
    // undefined.
    const std::pair<double, int64_t> cases[] = {
        {nan, 0}, {2.9, 2}, {-2.9, -2}, {1e300, INT64_MAX}, {-1e300, INT64_MIN},
        {9223372036854775808.0, INT64_MAX}, {inf, INT64_MAX}, {-inf, INT64_MIN},
    };
    for (auto [x, want] : cases) EXPECT_EQ(saturating_int64(x), want) << x;
    EXPECT_EQ(saturating_int(1e10, INT32_MIN, INT32_MAX), INT32_MAX);
    // Halves round away from zero here, unlike the ties to even of the decimal writers.
    EXPECT_EQ(rounded_int64(6.5), 7);
    EXPECT_EQ(rounded_int64(-6.5), -7);
    EXPECT_EQ(rounded_int64(nan), 0);
}

TEST(SvgDocument, FrameIdsHeightAndClipIds) {
    // The exact byte count makes any edit of the stylesheet show up here.
    EXPECT_EQ(figure_stylesheet().size(), 1317u);
    // Both the clip reference and the bare CLIPID at the end must become the id plus "-k". The
    // height 339.5 is rounded to 340 in the viewBox and in the height attribute.
    const std::string doc = svg_document("qom-a-b", "T <1>", "D \"q\"", "<g clip-path=\"url(#CLIPID)\"/>CLIPID", 339.5);
    EXPECT_EQ(doc.find('\n'), std::string::npos);
    EXPECT_TRUE(doc.starts_with("<svg class=\"qop\" viewBox=\"0 0 520 340\" role=\"img\" "
                                "aria-labelledby=\"qom-a-b-t\" aria-describedby=\"qom-a-b-d\" "
                                "xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_NE(doc.find("width=\"520\" height=\"340\"><style>.qop-g{"), std::string::npos);
    EXPECT_NE(doc.find("<title id=\"qom-a-b-t\">T &lt;1&gt;</title><desc id=\"qom-a-b-d\">D &quot;q&quot;</desc>"),
              std::string::npos);
    EXPECT_NE(doc.find("url(#qom-a-b-k)\"/>qom-a-b-k</svg>"), std::string::npos);
    EXPECT_EQ(doc.find("CLIPID"), std::string::npos);
    EXPECT_NE(svg_document("i", "", "", "", 340.4).find("0 0 520 340\""), std::string::npos);
}

TEST(SvgDocument, EscapeAndShorten) {
    EXPECT_EQ(svg_escape("a<b & \"c\" 'd'"), "a&lt;b &amp; &quot;c&quot; 'd'");
    // An ampersand is escaped even when it already begins an entity, so text must pass through
    // this once only.
    EXPECT_EQ(svg_escape("&lt;"), "&amp;lt;");
    // The limit of 28 counts characters, not bytes, as the two-byte é row shows. A longer text
    // keeps 25 characters plus three dots; in the third row the 25th is a space, which is dropped
    // before the dots.
    const std::pair<std::string, std::string> cases[] = {
        {"exactly twenty-eight chars!!", "exactly twenty-eight chars!!"},
        {"a value text of forty characters, long.", "a value text of forty cha..."},
        {"abcdefghijklmnopqrstuvwx    yz-yz", "abcdefghijklmnopqrstuvwx..."},
        {"ééééééééééééééééééééééééééééééé", "ééééééééééééééééééééééééé..."},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(shorten_text(text, 28), want) << text;
}

TEST(SvgDocument, InputTextsAndSummary) {
    EXPECT_EQ(input_value_text(InputValue::Float{0.1}), "0.1");
    EXPECT_EQ(input_value_text(InputValue::Integer{-3}), "-3");
    EXPECT_EQ(input_value_text(InputValue::Json{json::Value::boolean(true)}), "true");
    EXPECT_EQ(input_value_text(InputValue::Json{json::Value::array()}), std::nullopt);
    EXPECT_EQ(input_value_text(InputValue::Json{json::Value::null()}), std::nullopt);
    std::vector<NamedInput> ten;
    for (int i = 0; i < 10; ++i) ten.push_back({"i" + std::to_string(i), InputValue::Integer{i}});
    ten[1].value = InputValue::Json{json::Value::array()};
    // Only the first eight of the ten inputs are named, and an array shows as (list). The leading
    // space lets the summary be appended straight to a caption.
    EXPECT_EQ(inputs_summary(ten),
              " Your inputs: i0 = 0, i1 = (list), i2 = 2, i3 = 3, i4 = 4, i5 = 5, i6 = 6, i7 = 7.");
    EXPECT_EQ(inputs_summary({}), "");
}

class MakeFigureTest : public ::testing::Test {
protected:
    std::shared_ptr<test::RunnerCalls> calls = std::make_shared<test::RunnerCalls>();
    Pack pack = test::load_figures_pack(calls);
    std::vector<NamedInput> inputs = test::named(R"({"x": 2})");
    SolveResult solved;

    Figure make(std::string_view caption) {
        FigureRequest request{.pack = pack, .key = "bio_gc_content", .inputs = inputs, .solved = solved, .target = {}};
        return make_figure(request, "bars", "Title", caption, "<g clip-path=\"url(#CLIPID)\"/>", 300);
    }
};

TEST_F(MakeFigureTest, SlugIdsAndSiSentence) {
    solved.outcome = Outcome::Solved;
    solved.value = 0.5;
    solved.solved_for = "gc";
    solved.unit = "1";
    Figure f = make("Bars.");
    EXPECT_EQ(f.slug, "bio-gc-content-bars");
    EXPECT_EQ(f.kind, "bars");
    EXPECT_NE(f.svg.find("aria-labelledby=\"qom-bio-gc-content-bars-t\""), std::string::npos);
    EXPECT_NE(f.svg.find("url(#qom-bio-gc-content-bars-k)"), std::string::npos);
    // The unit "1" is left out of the sentence.
    EXPECT_EQ(f.caption, "Bars. In SI units: gc = 0.5. Your inputs: x = 2.");
    // The caption already contains the value 0.5, so the SI sentence is not added.
    EXPECT_EQ(make("Half is 0.5.").caption, "Half is 0.5. Your inputs: x = 2.");
    // A set target takes the place of solved_for, which still holds "gc".
    solved.target = "t";
    solved.unit = "mol/s";
    solved.value = 0.25;
    EXPECT_EQ(make("Rate.").caption, "Rate. In SI units: t = 0.25 mol/s. Your inputs: x = 2.");
    for (double bad : {nan, inf}) {
        solved.value = bad;
        EXPECT_EQ(make("Rate.").caption, "Rate. Your inputs: x = 2.");
    }
}

TEST_F(MakeFigureTest, TakesTheNonFiniteMark) {
    clear_svg_nonfinite_mark();
    EXPECT_FALSE(make("a").nonfinite);
    // The mark is set before the figure is made, as it would be while its body is written.
    svg_fixed1(nan);
    EXPECT_TRUE(make("a").nonfinite);
    EXPECT_FALSE(make("a").nonfinite);  // taken and cleared
}

}  // namespace
}  // namespace qo
