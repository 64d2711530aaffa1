// Tests of the frame's panels, the About box and the enlarged view.
#include <gtest/gtest.h>

#include "app/create_app.h"
#include "frame_fixture.h"
#include "theme/theme_style.h"
#include "ui/widget_sizes.h"

namespace qorvel {
namespace {

using namespace testing;

// Whole frames of the window are run through App::update, and the tests find widgets by the named
// rectangles each frame records, not by pixels. A test sets App state or ImGui input, calls
// update() once or more, and then reads the record or the App. The record is one member of the
// App, reached by reference, so values from an earlier frame must be read before the next update.
// Animations are off, which lets panels reach their end position within a single frame.
class FrameWindow : public FrameFixture {
protected:
    void SetUp() override {
        // Has to come first: it creates the ImGui context that the font and style calls below work
        // on.
        FrameFixture::SetUp();
        install_fonts(context);
        // The base set-up built an atlas with the default font only. ImGui needs a built atlas at
        // NewFrame, so it is rebuilt once the window's own fonts are installed.
        context.fonts().rebuild(*ImGui::GetIO().Fonts, context.pixels_per_point());
        apply_theme(context, false);
        disable_animations(context);
    }
    // One whole frame of the window; returns its records.
    const FrameRecord& update() {
        // Set before NewFrame, so one style holds for the whole frame.
        ImGui::GetStyle() = scaled_style(context);
        frame([&] { app.update(context); });
        return app.frame_bookkeeping.current;
    }
    // No value means the widget was not recorded in that frame. The rectangle is returned as a
    // copy, so it stays valid after the next update.
    static std::optional<Rect> region(const FrameRecord& record, std::string_view name) {
        const auto found = record.regions.find(name);
        if (found == record.regions.end()) return std::nullopt;
        return found->second;
    }
    CapabilityPage& page_with_figures(std::size_t count) {
        CapabilityPage page;
        page.key = "demo";
        // The figures are empty records without textures, so enlarging one makes the view ask for
        // a picture job.
        page.figures.resize(count);
        app.view = CapabilityView{std::move(page)};
        return *capability_page(app.view);
    }
    // The figure jobs the enlarged view asked for have answered.
    void settle_figure_jobs(std::size_t count) { receive_messages(app.receiver, count); }
};

TEST_F(FrameWindow, PanelsSitAtTheirPlaces) {
    // ImGui sizes some windows from what they held in the frame before, so the first frame settles
    // the layout and the second is measured.
    update();
    const FrameRecord& record = update();
    EXPECT_EQ(region(record, "top_bar"), (Rect{0, 0, 1400, 52}));
    EXPECT_EQ(region(record, "navigation"), (Rect{0, 52, 280, 900}));
    const auto content = region(record, "content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->left, 280);
    EXPECT_EQ(content->top, 52);
    EXPECT_EQ(content->right, 1400);
    EXPECT_LT(content->bottom, 900 - 20);  // the ask panel below it
    EXPECT_TRUE(region(record, "ask_box"));

    // Hidden navigation (animations off: at once): nothing drawn, nothing recorded.
    app.nav_shown = false;
    const FrameRecord& hidden = update();
    EXPECT_FALSE(region(hidden, "navigation"));
    // With the navigation gone, the content starts at the window's left edge instead of at 280.
    EXPECT_EQ(region(hidden, "content")->left, 0);
}

TEST_F(FrameWindow, InteractiveWidgetsAreThirtyPointsTall) {
    // A narrow window: the tabs, and the other readings behind a menu button.
    ImGui::GetIO().DisplaySize = {860, 900};
    // A real page is needed here, since the hand-made one has no input fields and "input:k" would
    // be missing.
    CapabilityPage& page = open_page();
    app.last_question = "count the k-mers of ACGT";
    ReadingRead reading;
    reading.hit = {page.key, page.title, "", "Orvane", orvane::kModelId, 1};
    // Six long names cannot fit side by side in a window 860 wide, which brings up the readings
    // menu.
    for (int i = 0; i < 6; ++i) {
        reading.alternatives.push_back({"bio_gc_content", "A reading with a long name to fill the row " +
                                        std::to_string(i), "", "Orvane", orvane::kModelId, 1});
    }
    app.current_reading = reading;
    app.switched_to = PageRef{orvane::kModelId, page.key};
    update();
    const FrameRecord& record = update();
    // Checked first, because the tabs and the menu button looked up below belong to this layout.
    EXPECT_EQ(record.layout_name, "narrow");
    for (const char* name : {"nav_button", "home_button", "theme_button", "about_button", "readings_menu",
                             "tab:inputs", "tab:figures", "tab:explanation", "compute_button", "reset_button",
                             "input:k", "ask_button"}) {
        const auto at = region(record, name);
        ASSERT_TRUE(at) << name;
        EXPECT_GE(at->height(), kInteractiveHeight) << name;
    }
}

TEST_F(FrameWindow, EscapeAndTheBackdropCloseTheAboutBox) {
    app.about_open = true;
    update();
    const FrameRecord& record = update();
    const auto about = region(record, "about");
    ASSERT_TRUE(about);
    EXPECT_GT(about->left, 0);
    EXPECT_LT(about->right, 1400);

    hold(kKeyEscape);
    update();
    EXPECT_FALSE(app.about_open);

    // A click on the dimmed window beside the card.
    release_all();
    app.about_open = true;
    // Two frames with the mouse button up draw the box again, so the press that follows is a new
    // click on a settled window.
    update();
    update();
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {10, 890};
    io.MouseDown[0] = true;
    update();
    // The click is a press in one frame and a release in the next; the box has to be closed once
    // both have run.
    io.MouseDown[0] = false;
    update();
    EXPECT_FALSE(app.about_open);
}

TEST_F(FrameWindow, TheEnlargedViewStepsWithTheArrowsAndLeavesWithItsPage) {
    page_with_figures(2);
    app.enlarged = 0;
    update();
    const FrameRecord& record = update();
    EXPECT_TRUE(region(record, "enlarged"));
    EXPECT_TRUE(region(record, "close_button"));
    EXPECT_TRUE(region(record, "next_button"));

    // Right and Left together: "previous figure" only, and Escape closes nothing then.
    hold(kKeyRight);
    hold(kKeyLeft);
    hold(kKeyEscape);
    update();
    // The index is one step away from figure 0, and having a value at all shows that Escape did
    // not close the view.
    EXPECT_EQ(app.enlarged, 1u);
    release_all();

    // An index the page no longer has is dropped without drawing.
    app.enlarged = 5;
    const FrameRecord& dropped = update();
    EXPECT_FALSE(app.enlarged);
    EXPECT_FALSE(region(dropped, "enlarged"));
    // TearDown counts computations only, so the picture job the enlarged view started is waited
    // for here, before the App goes.
    settle_figure_jobs(1);
}

TEST_F(FrameWindow, CreateAppOpensACapabilityAndAsksTheQuestion) {
    LaunchOptions options;
    options.open = "orvane/bio_kmer_counts";
    options.ask = "  k-mers of ACGT  ";
    // This App is separate from the fixture's own, so TearDown does not wait for its jobs and the
    // test must.
    std::unique_ptr<App> created = create_app(options, kRendererOpenGl, context);
    const CapabilityPage* page = capability_page(created->view);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->key, "bio_kmer_counts");
    EXPECT_EQ(created->compute_generation, 1u);
    EXPECT_EQ(created->question_generation, 1u);
    // The history keeps the question without its outer spaces, and the text field is left empty.
    EXPECT_EQ(created->question_history, std::vector<std::string>{"k-mers of ACGT"});
    EXPECT_TRUE(created->question_text.empty());
    // The computation and the reading both answer.
    EXPECT_EQ(receive_messages(created->receiver, 2).size(), 2u);

    options.open = "orvane/no_such_capability";
    // Without a question or a known capability no job is started, so the temporary App can go at
    // the end of the statement.
    options.ask.reset();
    EXPECT_TRUE(std::holds_alternative<HomeView>(create_app(options, kRendererOpenGl, context)->view));
}

}  // namespace
}  // namespace qorvel
