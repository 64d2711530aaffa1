// Hover boxes stay inside the window and off the item they describe.
#include <gtest/gtest.h>

#include "theme/hover_box.h"

namespace {

// Each case gives a box, an item and a pointer, and the test compares the returned corner with the
// expected one before checking the general rules about margins and overlap.
struct PlaceCase {
    const char* what;
    ImVec2 box, item_min, item_max, pointer;
    ImVec2 expected;
};

TEST(HoverBox, PlacedUnderTheItemAboveItWhenNoRoomAndInsideTheScreen) {
    const ImVec2 screen{1000, 600};
    const float gap = 6, margin = 4;
    // Below an item ending at 40, y is 40 + 6 = 46. At the right edge x is 1000 - 4 - 300 = 696.
    // At the bottom 580 + 6 + 30 passes 596, so the box goes above: 540 - 6 - 30 = 504.
    const PlaceCase cases[] = {
        {"under the item, at the pointer", {100, 30}, {50, 10}, {150, 40}, {80, 20}, {80, 46}},
        {"pushed left at the right edge", {300, 30}, {900, 10}, {990, 40}, {950, 20}, {696, 46}},
        {"above an item at the bottom", {100, 30}, {400, 540}, {500, 580}, {450, 560}, {450, 504}},
        {"a box wider than the screen keeps its left edge", {1200, 30}, {10, 10}, {50, 40}, {20, 20}, {4, 46}},
        {"a tall box under a high item is clamped", {100, 700}, {10, 10}, {50, 40}, {20, 20}, {20, 4}},
    };
    for (const PlaceCase& c : cases) {
        const ImVec2 at = qorvel::hover_box_position(c.box, c.item_min, c.item_max, c.pointer, screen, gap, margin);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.what;
        // A box too large for the screen less both margins cannot keep these bounds, so the wide
        // and the tall case skip the check for that axis.
        if (c.box.x <= screen.x - 2 * margin) {
            EXPECT_GE(at.x, margin) << c.what;
            EXPECT_LE(at.x + c.box.x, screen.x - margin) << c.what;
        }
        if (c.box.y <= screen.y - 2 * margin) {
            const bool overlaps = at.y < c.item_max.y && at.y + c.box.y > c.item_min.y;
            EXPECT_FALSE(overlaps) << c.what;
            EXPECT_LE(at.y + c.box.y, screen.y - margin) << c.what;
        }
    }
}

}  // namespace
