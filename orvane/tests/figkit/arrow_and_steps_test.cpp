// Flux arrows and the builders' walk steps: net-charge re-runs, "protein"
// outputs and space-free text pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "figkit/arrow.h"
#include "figkit/walk_steps.h"
#include "kit_request.h"

namespace orvane::figkit {
namespace {

// The head is 8 long and 5 wide to either side. The line stops at the head's base, 200 - 8 = 192,
// so it does not show past the tip. An arrow of no length has no direction, and its points must
// collapse onto the end rather than become NaN.
TEST(Arrow, LineStopsAtTheHeadWhoseTipIsTheEnd) {
    struct Case {
        double x1, y1, x2, y2;
        const char* svg;
    };
    const Case cases[] = {
        {100, 100, 200, 100,
         "<path class=\"qop-c\" d=\"M100.0,100.0 L192.0,100.0\"/>"
         "<path class=\"qop-kd\" d=\"M200.0,100.0 L192.0,105.0 L192.0,95.0 Z\"/>"},
        {0, 0, 0, 50,
         "<path class=\"qop-c\" d=\"M0.0,0.0 L0.0,42.0\"/>"
         "<path class=\"qop-kd\" d=\"M0.0,50.0 L-5.0,42.0 L5.0,42.0 Z\"/>"},
        {30, 40, 30, 40,
         "<path class=\"qop-c\" d=\"M30.0,40.0 L30.0,40.0\"/>"
         "<path class=\"qop-kd\" d=\"M30.0,40.0 L30.0,40.0 L30.0,40.0 Z\"/>"},
    };
    for (const auto& c : cases) {
        // Starting with text in the string shows that the arrow is appended and nothing before it
        // is lost.
        std::string svg = "<g>";
        draw_arrow(svg, c.x1, c.y1, c.x2, c.y2, "qop-c");
        EXPECT_EQ(svg, std::string("<g>") + c.svg);
    }
}

// The cursor `at` is shared by the calls and moves past each pH tried. The second call therefore
// skips the refused NaN and returns the run at 3.0; the third finds the list used up.
TEST(WalkSteps, NetChargeSkipsRefusedRunsAndStopsAtTheLimit) {
    test::KitRequest held(orvane::pack(), "bio_protein_net_charge", {});
    qo::FigureRequest& request = held.request();
    const double ph[] = {7.0, std::numeric_limits<double>::quiet_NaN(), 3.0};
    std::size_t at = 0;
    const auto neutral = solve_net_charge(request, "ACDEKRH", ph, at);
    const auto acid = solve_net_charge(request, "ACDEKRH", ph, at);
    ASSERT_TRUE(neutral && acid);
    EXPECT_EQ(neutral->first, 7.0);
    EXPECT_EQ(acid->first, 3.0);
    // A lower pH protonates more groups, so the net charge rises.
    EXPECT_GT(acid->second, neutral->second);
    EXPECT_FALSE(solve_net_charge(request, "ACDEKRH", ph, at));
    // Three runs are counted for two results: the refused NaN costs one too, while the call on the
    // exhausted list costs none.
    EXPECT_EQ(request.solves_used, 3u);

    // One run is left. The first call takes it, and the second gives up although pH values remain,
    // without pushing the count over the limit.
    request.solves_used = qo::figure_solve_limit - 1;
    at = 0;
    EXPECT_TRUE(solve_net_charge(request, "ACDEKRH", ph, at));
    EXPECT_FALSE(solve_net_charge(request, "ACDEKRH", ph, at));
    EXPECT_EQ(request.solves_used, qo::figure_solve_limit);
}

// Names must match exactly, so "Protein" is passed over. The cursor ends up behind each match,
// otherwise the second call would find "MK" again; once nothing is left it rests at the list's
// size.
TEST(WalkSteps, ProteinOutputsInOrder) {
    const std::vector<qo::OutputValue> values{{"protein", qo::json::Value::string("MK"), ""},
                                              {"length", qo::json::Value::integer(2), ""},
                                              {"Protein", qo::json::Value::string("x"), ""},
                                              {"protein", qo::json::Value::string("W"), ""}};
    std::size_t at = 0;
    const qo::OutputValue* first = find_protein_output(values, at);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value.as_string(), "MK");
    const qo::OutputValue* second = find_protein_output(values, at);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value.as_string(), "W");
    EXPECT_EQ(find_protein_output(values, at), nullptr);
    EXPECT_EQ(at, values.size());
}

// Spaces beside a separator are dropped but a tab is kept. A trailing comma leaves one more empty
// piece, and an empty text is one empty piece, so the cursor must tell "an empty piece is left"
// from "finished" or the loop below would miscount.
TEST(WalkSteps, SplitPiecesWithoutSpaces) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a, b ,c", {"a", "b", "c"}},
        {"a,,b,", {"a", "", "b", ""}},
        {"", {""}},
        {"x\ty", {"x\ty"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> pieces;
        std::size_t at = 0;
        while (auto piece = split_next(c.text, ',', at)) pieces.push_back(*piece);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

}  // namespace
}  // namespace orvane::figkit
