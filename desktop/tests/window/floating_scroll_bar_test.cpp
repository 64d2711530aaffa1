// The floating scroll bars: their geometry, and a scroll area that uses one
// reserves room beside its content, keeps the wheel and follows a drag.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include "headless_imgui.h"
#include "ui/floating_scroll_bar.h"
#include "ui/widget_sizes.h"

namespace qorvel {
namespace {

TEST(FloatingScrollBar, GeometryAndOpacity) {
    const ImRect area{{0, 0}, {100, 200}};
    struct Case {
        float scroll, scroll_max;
        bool expanded;
        float ppp;
        float bar_left, handle_top, handle_bottom;
    };
    const Case cases[] = {
        {0, 200, false, 1, 98, 0, 100},        // dormant: 2 wide at the right edge, handle half the track
        {200, 200, true, 1, 90, 100, 200},     // expanded: 10 wide, scrolled to the end
        {50, 200, true, 1, 90, 25, 125},       // a quarter of the way
        {0, 100000, true, 1, 90, 0, 12},       // long content: the handle keeps 12 points
        {100000, 100000, true, 1, 90, 188, 200},
        {0, 100000, false, 2, 96, 0, 24},      // in pixels at 2 pixels per point
        {-5, 200, true, 1, 90, 0, 100},        // an overshoot clamps
    };
    for (const Case& c : cases) {
        const ScrollBarGeometry at = scroll_bar_geometry(area, c.scroll, c.scroll_max, c.expanded, c.ppp);
        EXPECT_FLOAT_EQ(at.bar.Min.x, c.bar_left) << c.scroll << " of " << c.scroll_max;
        EXPECT_FLOAT_EQ(at.bar.Max.x, 100);
        EXPECT_FLOAT_EQ(at.handle.Min.y, c.handle_top) << c.scroll << " of " << c.scroll_max;
        EXPECT_FLOAT_EQ(at.handle.Max.y, c.handle_bottom) << c.scroll << " of " << c.scroll_max;
    }
    EXPECT_FLOAT_EQ(scroll_bar_opacity(false, false), 1.0f);
    EXPECT_FLOAT_EQ(scroll_bar_opacity(true, false), 0.6f);
    EXPECT_FLOAT_EQ(scroll_bar_opacity(false, true), 0.6f);
}

TEST(WidgetSizes, FramesReachThirtyPoints) {
    EXPECT_FLOAT_EQ(interactive_padding_y(14.5f, 6, 1), 7.75f);  // body text: 14.5 + 2 x 7.75 = 30
    EXPECT_FLOAT_EQ(interactive_padding_y(29, 12, 2), 15.5f);    // in pixels: 29 + 2 x 15.5 = 60
    EXPECT_FLOAT_EQ(interactive_padding_y(24, 6, 1), 6.0f);      // large text keeps the style's padding
}

class ScrollAreaTest : public ::testing::Test {
protected:
    void SetUp() override { testing::start_headless_imgui(); }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame of a 300 x 200 area holding `rows` rows 20 high; remembers
    // the width the content could use and the area's window.
    void frame(int rows) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({300, 200});
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::BeginChild("area", {0, 0}, false, kFloatingScrollFlags);
        begin_floating_scroll_bar(1);
        content_width = ImGui::GetContentRegionAvail().x;
        for (int i = 0; i < rows; ++i) ImGui::Dummy({10, 20});
        end_floating_scroll_bar(1);
        area = ImGui::GetCurrentWindow();
        ImGui::EndChild();
        ImGui::End();
        ImGui::PopStyleVar();
        ImGui::Render();
    }

    float content_width = 0;
    ImGuiWindow* area = nullptr;
};

TEST_F(ScrollAreaTest, ReservesRoomOnlyWhenTheContentScrolls) {
    for (int i = 0; i < 3; ++i) frame(4);
    EXPECT_FLOAT_EQ(content_width, 300);
    for (int i = 0; i < 3; ++i) frame(40);
    EXPECT_FLOAT_EQ(content_width, 294);
    EXPECT_FALSE(area->ScrollbarY);  // the toolkit's own bar stays off
    EXPECT_GT(area->ScrollMax.y, 0);
}

TEST_F(ScrollAreaTest, WheelAndDragScroll) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {100, 100};
    for (int i = 0; i < 3; ++i) frame(40);
    io.MouseWheel = -1;
    frame(40);
    io.MouseWheel = 0;
    frame(40);
    EXPECT_GT(area->Scroll.y, 0);

    // Grab the handle near its top and pull it to the bottom of the track.
    const float max = area->ScrollMax.y;
    const ScrollBarGeometry at = scroll_bar_geometry(area->InnerRect, area->Scroll.y, max, true, 1);
    io.MousePos = {295, at.handle.Min.y + 2};
    frame(40);
    io.MouseDown[0] = true;
    frame(40);
    io.MousePos = {295, 400};
    frame(40);
    EXPECT_FLOAT_EQ(area->Scroll.y, max);
    // A press on the track centres the handle there: the top of the track is the start.
    io.MouseDown[0] = false;
    frame(40);
    io.MousePos = {295, 1};
    frame(40);
    io.MouseDown[0] = true;
    frame(40);
    EXPECT_FLOAT_EQ(area->Scroll.y, 0);
}

}  // namespace
}  // namespace qorvel
