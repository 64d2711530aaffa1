// The top bar's choices and clicks, and the About box's sentences.
#include <variant>

#include "app/panels/about_text.h"
#include "app/panel_contents.h"
#include "app/panels/top_bar.h"
#include "window/navigation_fixture.h"

namespace qorvel {
namespace {

using testing::NavFixture;

// Checks the top bar and the About box at two levels: the functions that pick labels, choices and
// sentences are called directly, and the drawn contents are clicked in a headless window.
// NavTopBar draws the bar through the frame and click helpers of NavFixture, and finds each button
// by the region recorded while drawing. A click on the bar only queues an action, so the tests
// read app.queued_actions and clear it between rounds; the About box reports its click through a
// return value instead.
TEST(NavTopBarChoices, ToggleAndThemeButtonNameWhatIsNotShowing) {
    EXPECT_EQ(nav_toggle(true).hover_text, "Hide the navigation");
    EXPECT_EQ(nav_toggle(true).choice, NavChoice::hide);
    EXPECT_EQ(nav_toggle(false).hover_text, "Show the navigation");
    EXPECT_EQ(nav_toggle(false).choice, NavChoice::show);
    EXPECT_EQ(theme_button_label(true), "\xE2\x98\x80  Light");
    EXPECT_EQ(theme_button_choice(true), ThemeAction::Choice::light);
    EXPECT_EQ(theme_button_label(false), "\xE2\x98\xBE  Dark");
    EXPECT_EQ(theme_button_choice(false), ThemeAction::Choice::dark);
}

TEST(NavTopBarChoices, BreadcrumbHoldsTheOpenCapabilityTitleOnly) {
    EXPECT_TRUE(breadcrumb_crumbs(HomeView{}).empty());
    EXPECT_TRUE(breadcrumb_crumbs(ModelView{"orvane"}).empty());
    CapabilityView shown;
    shown.page.title = "Logistic growth";
    EXPECT_EQ(breadcrumb_crumbs(shown), std::vector<std::string>{"Logistic growth"});
}

class NavTopBar : public NavFixture {
protected:
    // The bar is 52 high, the limit against which the buttons' bottom edges are checked.
    const ImVec4 kBar{0, 0, 1200, 52};

    // The screen can be made smaller than the bar, which keeps its size; this is how buttons end
    // up beyond the screen's edge.
    void draw_bar(bool wide, const Rect& screen = {0, 0, 1200, 800}) {
        frame([&] { draw_top_bar_contents(app, context, palette, wide, screen); }, kBar);
    }
    void click_region(std::string_view name, bool wide) {
        // Regions are recorded while drawing, so one frame has to run before a button's position
        // can be looked up. The click then draws the bar with the same `wide`, so the button stays
        // where it was found.
        draw_bar(wide);
        // A missing region ends only this helper: nothing is clicked, and the caller notices
        // through its count of queued actions.
        ASSERT_TRUE(has_region(name)) << name;
        click(centre(region(name)), [&] { draw_top_bar_contents(app, context, palette, wide, {0, 0, 1200, 800}); },
              kBar);
    }
};

TEST_F(NavTopBar, ButtonsRecordRegionsInsideTheBarAndQueueTheirActions) {
    draw_bar(true);
    for (const char* name : {"nav_button", "home_button", "about_button", "theme_button"}) {
        ASSERT_TRUE(has_region(name)) << name;
        EXPECT_GE(region(name).top, 0) << name;
        EXPECT_LE(region(name).bottom, 52) << name;
    }
    // Left to right: toggle, title ... theme, About at the right end.
    EXPECT_LT(region("nav_button").right, region("home_button").left);
    EXPECT_LT(region("theme_button").right, region("about_button").left);
    EXPECT_GT(region("about_button").right, 1100);

    click_region("home_button", true);
    click_region("about_button", true);
    // Stops the test before the indexing below if a click queued nothing. The queue keeps the
    // order of the clicks.
    ASSERT_EQ(app.queued_actions.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<HomeAction>(app.queued_actions[0]));
    EXPECT_TRUE(std::holds_alternative<AboutAction>(app.queued_actions[1]));
}

TEST_F(NavTopBar, ToggleAndThemeClicksFollowWhatIsShowing) {
    click_region("nav_button", false);  // navigation hidden, e.g. automatic in a narrow window
    app.dark = true;
    click_region("theme_button", false);
    ASSERT_EQ(app.queued_actions.size(), 2u);
    EXPECT_EQ(action_text(app.queued_actions[0]), "nav show");
    EXPECT_EQ(action_text(app.queued_actions[1]), "theme light");
    // Without this the second round would count four actions and find the old ones at 0 and 1.
    app.queued_actions.clear();
    app.dark = false;
    click_region("nav_button", true);
    click_region("theme_button", true);
    ASSERT_EQ(app.queued_actions.size(), 2u);
    EXPECT_EQ(action_text(app.queued_actions[0]), "nav hide");
    EXPECT_EQ(action_text(app.queued_actions[1]), "theme dark");
}

TEST_F(NavTopBar, ButtonsOutsideTheScreenRecordNoRegion) {
    // At full width the About button's right edge lies beyond 1100, far outside a screen that ends
    // at 600.
    draw_bar(true, {0, 0, 600, 800});  // the right group lies beyond x = 600
    EXPECT_TRUE(has_region("nav_button"));
    EXPECT_FALSE(has_region("about_button"));
    EXPECT_FALSE(has_region("theme_button"));
}

// The model gets topics × caps_each capabilities, all with the same key, so the totals count
// entries and not distinct keys.
IndexModel model_with(std::size_t topics, std::size_t caps_each, std::string version) {
    IndexModel row{"orvane", "Orvane", "biology", "", std::move(version), {}};
    for (std::size_t t = 0; t < topics; ++t) {
        IndexTopic topic{"topic " + std::to_string(t), {}};
        for (std::size_t c = 0; c < caps_each; ++c) topic.caps.push_back({"k", "n", "procedure"});
        row.topics.push_back(std::move(topic));
    }
    return row;
}

TEST(NavAboutText, CountsTheCatalogue) {
    // 2 × 617 = 1234, large enough to need the thousands separator.
    const std::vector<IndexModel> one{model_with(2, 617, "1.5.0")};
    EXPECT_EQ(model_count_text(one), "1,234 capabilities in 2 topics (model version 1.5.0). The app with every "
                                     "QORVEL model is at " + std::string(kMakerWebAddress) + ".");
    // 1 × 3 + 2 × 2 = 7. With more than one model the sentence leaves out topics, versions and the
    // web address, and an empty catalogue uses this form too.
    const std::vector<IndexModel> two{model_with(1, 3, "1"), model_with(2, 2, "2")};
    EXPECT_EQ(model_count_text(two), "2 models, 7 capabilities.");
    EXPECT_EQ(model_count_text({}), "0 models, 0 capabilities.");
    // The program's own catalogue: the one-model sentence.
    EXPECT_TRUE(model_count_text(catalogue_rows()).starts_with("83 capabilities in 10 topics (model version "));
}

TEST(NavAboutText, DrawnWithNamesTheLauncherRendererAndTheAppsOwn) {
    // The name comes from the first argument and the short form in brackets from the second. They
    // are independent, as OpenGL ES with dx12 shows.
    EXPECT_EQ(drawn_with_text(kNoRenderer, kRendererOpenGl), "Drawn with none (glow).");
    EXPECT_EQ(drawn_with_text(kRendererVulkan, kRendererVulkan), "Drawn with Vulkan (vulkan).");
    EXPECT_EQ(drawn_with_text(kRendererGles, kRendererDx12), "Drawn with OpenGL ES (dx12).");
}

TEST_F(NavTopBar, AboutCloseButtonReportsItsClick) {
    bool closed = false;
    Rect close{};
    const auto draw = [&] {
        // The click may take several frames, so a true result is kept over later ones. The call
        // stands first because `closed ||` in front would skip the drawing once it is true.
        closed = draw_about_contents(app, context, palette) || closed;
        // ImGui reports the rectangle of the last item submitted, so this relies on the close
        // button being drawn last.
        close = {ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y, ImGui::GetItemRectMax().x,
                 ImGui::GetItemRectMax().y};
    };
    // This frame only finds the button; no click has happened yet, so it must not report a close.
    frame(draw, {0, 0, 520, 700});
    EXPECT_FALSE(closed);
    EXPECT_GT(close.width(), 0);
    click(centre(close), draw, {0, 0, 520, 700});
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace qorvel
