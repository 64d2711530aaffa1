// Labels placed at the first candidate spot that is clear of what is drawn
// and on the canvas, else kept on it.
#include "orvane/figkit/label_room.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace orvane::figkit {
namespace {

TEST(LabelRoom, FirstClearSpotElseOnTheCanvas) {
    struct Case {
        const char* name;
        std::vector<InkBox> taken;
        std::vector<LabelSpot> spots;
        double x;  // of the spot placed
        std::string_view anchor;
    };
    // A label of 6 characters at 13 units: 47.6 wide, 9.9 high, a unit round.
    const std::vector<LabelSpot> left_then_right{{100, 100, "end"}, {110, 100, "start"}};
    const Case cases[] = {
        {"nothing drawn", {}, left_then_right, 100, "end"},
        {"a stroke on the left", {{60, 80, 62, 120}}, left_then_right, 110, "start"},
        {"strokes on both sides", {{60, 80, 62, 120}, {150, 80, 152, 120}}, left_then_right, 100, "end"},
        {"left off the canvas", {}, {{30, 100, "end"}, {36, 100, "start"}}, 36, "start"},
        {"every spot off the canvas", {}, {{30, 100, "end"}}, 49.6, "end"},
        {"off the right side", {}, {{500, 100, "start"}}, 470.4, "start"},
    };
    for (const Case& c : cases) {
        LabelRoom room;
        room.taken = c.taken;
        const LabelSpot spot = room.place(c.spots, 6, 13);
        EXPECT_NEAR(spot.x, c.x, 0.05) << c.name;
        EXPECT_EQ(spot.anchor, c.anchor) << c.name;
        EXPECT_EQ(room.taken.size(), c.taken.size() + 1) << c.name;
        EXPECT_TRUE(room.on_canvas(room.taken.back())) << c.name;
    }
}

TEST(LabelRoom, APlacedLabelTakesItsRoom) {
    LabelRoom room;
    room.height = 200;
    const std::vector<LabelSpot> spots{{100, 100, "end"}, {110, 100, "start"}};
    EXPECT_EQ(room.place(spots, 6, 13).anchor, "end");
    EXPECT_EQ(room.place(spots, 6, 13).anchor, "start");
    // Below the canvas bottom is off it.
    EXPECT_FALSE(room.clear(label_ink({100, 205, "end"}, 6, 13)));
}

}  // namespace
}  // namespace orvane::figkit
