// The central content drawn in a headless ImGui frame: the model page and
// its capability entries, the capability page's layout and tabs, the
// unread-question notice and the reading banner, seen through the regions
// they record and the actions they queue.
#include <gtest/gtest.h>

#include "app/panel_contents.h"
#include "frame_fixture.h"
#include "model/catalogue.h"
#include "ui/widget_sizes.h"

#include <imgui_internal.h>

namespace qorvel::testing {
namespace {

class CentralContent : public FrameFixture {
protected:
    const std::map<std::string, Rect, std::less<>>& regions() const { return app.frame_bookkeeping.current.regions; }
    bool has(std::string_view name) const { return regions().contains(name); }

    // One frame of the central content in a host window of the given size.
    void draw(float width = 1400, float height = 900) {
        app.frame_bookkeeping.roll_over();
        frame([&] {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({width, height});
            ImGui::Begin("content", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            draw_central_contents(app, context, palette_for(false));
            ImGui::End();
        });
    }

    // Presses and releases the mouse over a region drawn in the last frame.
    void click(std::string_view region, float width = 1400, float height = 900) {
        ASSERT_TRUE(has(region)) << region;
        const Rect r = regions().find(region)->second;
        ImGui::GetIO().MousePos = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        draw(width, height);
        app.queued_actions.clear();
        ImGui::GetIO().MouseDown[0] = true;
        draw(width, height);
        ImGui::GetIO().MouseDown[0] = false;
        draw(width, height);
    }


    std::vector<std::string> queued() const {
        std::vector<std::string> texts;
        for (const Action& action : app.queued_actions) texts.push_back(action_text(action));
        return texts;
    }

    static CapabilityHit hit(std::string key, std::string name) {
        return {std::move(key), std::move(name), "", "Orvane", orvane::kModelId, 1};
    }
};

TEST_F(CentralContent, StartScreenIsTheModelPageWithOnlyVisibleEntries) {
    const IndexModel* row = find_catalogue_row(catalogue_rows(), orvane::kModelId);
    ASSERT_NE(row, nullptr);
    draw(1400, 500);
    EXPECT_TRUE(has("model_header"));
    EXPECT_TRUE(has("model"));
    const std::string first = row->topics.front().caps.front().key;
    const std::string last = row->topics.back().caps.back().key;
    EXPECT_TRUE(has("capability:" + first));
    // Far below the bottom of a 500-point window.
    EXPECT_FALSE(has("capability:" + last));
    for (const auto& [name, rect] : regions()) {
        EXPECT_LE(rect.bottom, 500) << name;
        EXPECT_GT(rect.height(), 0) << name;
    }

    click("capability:" + first, 1400, 500);
    EXPECT_EQ(queued(), std::vector<std::string>{"open orvane/" + first});
}

TEST_F(CentralContent, ModelWithoutCatalogueRowDrawsNothing) {
    app.view = ModelView{"orvan"};
    draw();
    EXPECT_TRUE(regions().empty());
}

TEST_F(CentralContent, CapabilityPageLayoutFollowsTheWidth) {
    open_page();
    draw(1400, 900);
    EXPECT_EQ(app.frame_bookkeeping.current.layout_name, "wide");
    EXPECT_TRUE(has("capability_name"));
    EXPECT_FALSE(has("tab:inputs"));

    draw(860, 900);
    EXPECT_EQ(app.frame_bookkeeping.current.layout_name, "narrow");
    for (const char* tab : {"tab:inputs", "tab:figures", "tab:explanation"}) EXPECT_TRUE(has(tab)) << tab;
    click("tab:figures", 860, 900);
    EXPECT_EQ(queued(), std::vector<std::string>{"tab figures"});
}

TEST_F(CentralContent, FirstEmptyInputIsTakenByTheFrameThatDrawsThePage) {
    open_page();
    app.first_empty_input = "k";
    draw();
    EXPECT_FALSE(app.first_empty_input);
}

TEST_F(CentralContent, UnreadNoticeOffersTheClosestCapabilities) {
    app.last_question = "how fast\nis it?";
    app.question_notice = QuestionNotice{"No capability reads this question.", {hit("a", "Alpha"), hit("b", "Beta")}};
    draw();
    EXPECT_TRUE(has("not_read"));
    EXPECT_TRUE(has("closest:1"));
    EXPECT_TRUE(has("closest:2"));
    EXPECT_LT(regions().find("not_read")->second.bottom, regions().find("model_header")->second.top);
    click("closest:2");
    EXPECT_EQ(queued(), std::vector<std::string>{"reading 2"});

    app.question_notice->hits.clear();
    draw();
    EXPECT_TRUE(has("not_read"));
    EXPECT_FALSE(has("closest:1"));
}

TEST_F(CentralContent, ReadingBannerOffersTheOtherReadings) {
    CapabilityPage& page = open_page();
    app.last_question = "count the k-mers of ACGT";
    ReadingRead reading;
    reading.hit = hit(page.key, page.title);
    reading.alternatives = {hit("bio_gc_content", "GC content"), hit("bio_reverse_complement", "Reverse complement")};
    app.current_reading = reading;
    app.switched_to = PageRef{orvane::kModelId, page.key};
    draw();
    EXPECT_TRUE(has("reading"));
    EXPECT_TRUE(has("reading:1"));
    EXPECT_TRUE(has("reading:2"));
    EXPECT_FALSE(has("readings_menu"));
    click("reading:2");
    EXPECT_EQ(queued(), std::vector<std::string>{"reading 2"});

    // Too little room for the buttons: one drop-down button instead.
    draw(300, 900);
    EXPECT_TRUE(has("readings_menu"));
    EXPECT_FALSE(has("reading:1"));

    // Another page opened by hand: no banner.
    app.switched_to.reset();
    draw();
    EXPECT_FALSE(has("reading"));
}

TEST_F(CentralContent, ReadingsMenuIsABoundedScrollingList) {
    CapabilityPage& page = open_page();
    app.last_question = "count the k-mers of ACGT";
    ReadingRead reading;
    reading.hit = hit(page.key, page.title);
    for (int i = 1; i <= 20; ++i) reading.alternatives.push_back(hit("bio_gc_content", "Reading " + std::to_string(i)));
    app.current_reading = reading;
    app.switched_to = PageRef{orvane::kModelId, page.key};
    draw(300, 900);
    click("readings_menu", 300, 900);
    draw(300, 900);
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    ASSERT_EQ(g.OpenPopupStack.Size, 1);
    const ImGuiWindow* menu = g.OpenPopupStack.back().Window;
    ASSERT_NE(menu, nullptr);
    // 20 entries of 30 points and more: the menu stops at 320 and scrolls
    // with its own thin bar, not the toolkit's.
    EXPECT_LE(menu->Size.y, kPopUpListMaxHeight);
    EXPECT_GT(menu->ScrollMax.y, 0);
    EXPECT_FALSE(menu->ScrollbarY);

    // The wheel brings the last entry into view, and it can be chosen.
    ImGui::GetIO().MousePos = {menu->Pos.x + 20, menu->Pos.y + 20};
    for (int i = 0; i < 20; ++i) {
        ImGui::GetIO().MouseWheel = -5;
        draw(300, 900);
    }
    ImGui::GetIO().MouseWheel = 0;
    EXPECT_FLOAT_EQ(menu->Scroll.y, menu->ScrollMax.y);
    ImGui::GetIO().MousePos = {menu->Pos.x + 20, menu->Pos.y + menu->Size.y - 8 - kInteractiveHeight / 2};
    draw(300, 900);
    app.queued_actions.clear();
    ImGui::GetIO().MouseDown[0] = true;
    draw(300, 900);
    ImGui::GetIO().MouseDown[0] = false;
    draw(300, 900);
    EXPECT_EQ(queued(), std::vector<std::string>{"reading 20"});
}

}  // namespace
}  // namespace qorvel::testing
