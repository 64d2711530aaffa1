// The floating scroll bars: their geometry, and a scroll area that uses one
// reserves room beside its content, keeps the wheel and follows a drag; the
// least heights of interactive widgets and the pop-up lists' height limit.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <functional>
#include <string>
#include <vector>

#include "app/layout/row_layout.h"
#include "headless_imgui.h"
#include "theme/buttons.h"
#include "ui/floating_scroll_bar.h"
#include "ui/pop_up_list.h"
#include "ui/widget_sizes.h"
#include "window/panes_fixture.h"

namespace qorvel {
namespace {

TEST(FloatingScrollBar, GeometryAndOpacity) {
    const ImRect area{{0, 0}, {100, 200}};
    struct Case {
        float scroll, scroll_max;
        bool expanded;
        float ppp;
        float bar_left, handle_top, handle_bottom;
        float content_right;  // 6 reserved, and 4 clear of the 2-point thin bar either way
    };
    const Case cases[] = {
        {0, 200, false, 1, 98, 0, 100, 94},        // dormant: 2 wide at the right edge, handle half the track
        {200, 200, true, 1, 90, 100, 200, 94},     // expanded: 10 wide, scrolled to the end
        {50, 200, true, 1, 90, 25, 125, 94},       // a quarter of the way
        {0, 100000, true, 1, 90, 0, 12, 94},       // long content: the handle keeps 12 points
        {100000, 100000, true, 1, 90, 188, 200, 94},
        {0, 100000, false, 2, 96, 0, 24, 88},      // in pixels at 2 pixels per point
        {-5, 200, true, 1, 90, 0, 100, 94},        // an overshoot clamps
    };
    for (const Case& c : cases) {
        const ScrollBarGeometry at = scroll_bar_geometry(area, c.scroll, c.scroll_max, c.expanded, c.ppp);
        EXPECT_FLOAT_EQ(at.bar.Min.x, c.bar_left) << c.scroll << " of " << c.scroll_max;
        EXPECT_FLOAT_EQ(at.bar.Max.x, 100);
        EXPECT_FLOAT_EQ(at.handle.Min.y, c.handle_top) << c.scroll << " of " << c.scroll_max;
        EXPECT_FLOAT_EQ(at.handle.Max.y, c.handle_bottom) << c.scroll << " of " << c.scroll_max;
        EXPECT_FLOAT_EQ(at.content_right, c.content_right) << c.scroll << " of " << c.scroll_max;
        const float thin_left = 100 - kScrollBarDormantWidth * c.ppp;
        EXPECT_GE(thin_left - at.content_right, kScrollBarInnerMargin * c.ppp);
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

TEST(WidgetSizes, HeightsAndPopUpListLimit) {
    struct Case {
        float pixels, ppp, least, list;
    };
    const Case cases[] = {
        {0, 1, 30, 0},        // an empty list is no taller than its content
        {25, 1, 30, 25},      // a 25-point button rises to 30
        {30, 1, 30, 30},
        {44, 1, 44, 44},      // taller widgets keep their height
        {320, 1, 320, 320},   // a list of exactly 320 is not cut
        {810, 1, 810, 320},   // 27 entries of 30 stop at 320 and scroll
        {50, 2, 60, 50},      // pixels at 2 pixels per point
        {700, 2, 700, 640},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(interactive_height(c.pixels, c.ppp), c.least) << c.pixels << " at " << c.ppp;
        EXPECT_FLOAT_EQ(pop_up_list_height(c.pixels, c.ppp), c.list) << c.pixels << " at " << c.ppp;
    }
}

// Each kind of interactive widget drawn in a headless frame with the
// toolkit's small default font: none is less than 30 points tall.
class WidgetHeights : public testing::PanesFixture {};

TEST_F(WidgetHeights, EveryInteractiveWidgetIsThirtyPointsTall) {
    std::string text = "3";
    const std::vector<DropDownEntry> entries{{"true", true}, {"false", false}};
    const struct {
        const char* widget;
        std::function<void()> draw;
    } widgets[] = {
        {"pill", [&] { chip_button(context, palette, "Figures (2)", false); }},
        {"selected pill", [&] { chip_button(context, palette, "Inputs", true); }},
        {"plain button", [&] { outline_button(context, palette.border, palette.muted, "Reset"); }},
        {"accent button", [&] { primary_button(context, palette, "Ask", 0, 0, true); }},
        {"disabled accent button", [&] { primary_button(context, palette, "Ask", 0, 0, false); }},
        {"close cross", [&] { close_cross(context, palette.muted); }},
        {"text field", [&] {
             push_interactive_padding(1);
             ImGui::InputText("##field", text.data(), text.size() + 1);
             ImGui::PopStyleVar();
         }},
        {"drop-down", [&] {
             push_interactive_padding(1);
             drop_down("##choice", "true", entries, 1);
             ImGui::PopStyleVar();
         }},
    };
    for (const auto& w : widgets) {
        float height = 0;
        frame([&] {
            w.draw();
            height = ImGui::GetItemRectSize().y;
        });
        EXPECT_GE(height, kInteractiveHeight) << w.widget;
    }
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
