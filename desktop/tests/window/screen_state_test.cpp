// Tests of the screen-state snapshot against golden files.
#include "qo_source_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/actions/screen_targets.h"
#include "app/snapshot/screen_state.h"
#include "compute/computed_answer.h"
#include "frame_fixture.h"
#include "qo/json/json_writer.h"
#include "renderer/current_renderer.h"

namespace qorvel {
namespace {

using qo::json::Value;
using testing::FrameFixture;

// Each state of the window against its golden snapshot in
// golden/<name>.json; QORVEL_UPDATE_GOLDEN=1 writes them afresh.
class ScreenState : public FrameFixture {
protected:
    // No frame is drawn in these tests, so the record of the previous frame, which the snapshot
    // reads, is filled by hand.
    void SetUp() override {
        FrameFixture::SetUp();
        // A fixed renderer keeps the snapshot from depending on what an earlier test or the
        // machine selected.
        set_current_renderer(kRendererOpenGl);
        FrameRecord& last = app.frame_bookkeeping.previous;
        // The fractional edges put coordinates that are not whole numbers through the snapshot.
        last.regions["ask_box"] = Rect{300.5f, 772.25f, 1302, 834};
        last.regions["about_button"] = Rect{1251, 12, 1306, 40};
        // The fourth row lies at 900 to 920, below the 860-high screen, and is the only one whose
        // last field is false. The navigation test counts 3 rows out of these 4. Only the topic
        // rows give a value for the fourth field; the others leave it unset.
        last.nav_items = {
            NavItem{"topic", "Sequences", "", true, false, Rect{0, 240, 280, 260}, true},
            NavItem{"overview", "Overview", "orvane", std::nullopt, false, Rect{0, 100, 280, 120}, true},
            NavItem{"capability", "GC content of a nucleic acid", "orvane/bio_gc_content", std::nullopt, true,
                    Rect{0, 240, 280, 260}, true},
            NavItem{"topic", "Alignment", "", false, false, Rect{0, 900, 280, 920}, false},
        };
    }

    void expect_golden(const std::string& name) {
        const Value state = screen_state_json(app, geometry);
        const std::string text = qo::json::to_pretty_file_text(state);
        const std::filesystem::path path =
            std::filesystem::path(QO_SOURCE_ROOT) / "desktop" / "tests" / "window" / "golden" / (name + ".json");
        // Any value of the variable counts, even "0", because only its presence is tested. The
        // temporary stream closes at the end of the statement, so the file is complete before it
        // is read back below; an update run therefore compares the text with itself.
        if (std::getenv("QORVEL_UPDATE_GOLDEN")) std::ofstream(path) << text;
        std::ifstream in(path);
        // This ends only the helper, not the calling test, which goes on to its next line when a
        // golden file cannot be opened.
        ASSERT_TRUE(in) << path;
        const std::string golden((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, golden) << name;
    }

    // Opens the page and computes its answer in the same call, so the snapshot does not depend on
    // background work. The layout name is set too, since no drawing has recorded one.
    CapabilityPage& solved_page(std::string_view key) {
        CapabilityPage& page = open_page(key);
        page.answer = compute_answer(*page.model, page.form);
        app.frame_bookkeeping.previous.layout_name = "wide";
        return page;
    }

    // The width of 1320 is above the 900 from which the navigation shows by itself, so it is shown
    // unless a test says otherwise.
    ScreenGeometry geometry{2.0f, Rect{0, 0, 1320, 860}};
};

TEST_F(ScreenState, Home) { expect_golden("home"); }

TEST_F(ScreenState, ModelPageWithASearchAndTheAboutBox) {
    app.view = ModelView{"orvane"};
    app.frame_bookkeeping.previous.regions["capability:bio_gc_content"] = Rect{300, 200, 600, 220};
    app.search_text = "gc content";
    app.search_selection = 1;
    app.about_open = true;
    app.dark = true;
    // An explicit choice: at this width the navigation would otherwise be shown.
    app.nav_shown = false;
    expect_golden("model_about");
}

TEST_F(ScreenState, CapabilityPageComputing) {
    // Unlike solved_page, this leaves the page without a computed answer.
    open_page("bio_kmer_counts");
    app.frame_bookkeeping.previous.layout_name = "narrow";
    expect_golden("capability_computing");
}

TEST_F(ScreenState, CapabilityPageSolvedThenEdited) {
    CapabilityPage& page = solved_page("bio_kmer_counts");
    expect_golden("capability_solved");
    // The old answer stays on the page while both flags change. The snapshot must then stop
    // calling the page and its answer the worked example, report the answer as computing, and no
    // longer call the window idle.
    page.edited = true;
    page.computing = true;
    const Value state = screen_state_json(app, geometry);
    EXPECT_EQ(state.find("capability")->find("worked_example")->as_bool(), false);
    EXPECT_EQ(state.find("answer")->find("worked_example")->as_bool(), false);
    EXPECT_EQ(state.find("answer")->find("state")->as_string(), "computing");
    EXPECT_FALSE(state.find("idle")->as_bool());
}

TEST_F(ScreenState, CapabilityPageRefused) {
    CapabilityPage& page = open_page("bio_kmer_counts");
    // The 0 goes straight into the second input and the answer is computed from it, so the page
    // holds a real refusal and not one written by hand.
    page.form.inputs.at(1).value = "0";
    page.answer = compute_answer(*page.model, page.form);
    page.edited = true;
    app.frame_bookkeeping.previous.layout_name = "wide, figures and explanation as tabs";
    // Selects one of the tabs named by the layout above.
    page.wide_tab = 1;
    expect_golden("capability_refused");
}

TEST_F(ScreenState, ReadingOfAQuestionAndItsAlternative) {
    CapabilityPage& page = solved_page("bio_gc_content");
    ReadingRead reading;
    reading.hit = capability_hit("orvane", "bio_gc_content", "GC content of a nucleic acid", "Sequences", 1);
    reading.inputs = {ReadInput{"seq", "ATGC", ""}, ReadInput{"k", "3.0", ""}};
    reading.alternatives = {capability_hit("orvane", "bio_kmer_counts", "k-mer counts of a sequence", "Sequences", 0.5f)};
    reading.outcome = qo::Outcome::NeedsInput;
    reading.message = "Give the sequence.";
    app.current_reading = reading;
    // This has to name the page that is open: banner_match gives no banner when the two differ.
    // The second half of the test moves it along with the page for the same reason.
    app.switched_to = PageRef{"orvane", "bio_gc_content"};
    app.last_question = "gc of ATGC";
    (void)page;
    expect_golden("reading");

    // The page of an alternative: "your_choice", no values, no message.
    solved_page("bio_kmer_counts");
    app.switched_to = PageRef{"orvane", "bio_kmer_counts"};
    const Value state = screen_state_json(app, geometry);
    const Value* shown = state.find("reading");
    ASSERT_TRUE(shown && shown->is_object());
    // The reading still holds its NeedsInput outcome, its message and two inputs, yet on the
    // alternative's page the status is "read as", the values are empty and the message is null.
    // The alternative itself is left out of the other readings, and the reading's own capability
    // takes its place at index 1.
    EXPECT_EQ(qo::json::to_text(*shown),
              R"j({"question":"gc of ATGC","status":"read as","capability":"k-mer counts of a sequence",)j"
              R"j("your_choice":true,"values":[],"message":null,"other_readings":[{"index":1,)j"
              R"j("name":"GC content of a nucleic acid","model":"Orvane","topic":"Sequences","open":"orvane/bio_gc_content"}]})j");
}

TEST_F(ScreenState, NotReadAndEnlargedFigure) {
    CapabilityPage& page = solved_page("bio_kmer_counts");
    for (const char* title : {"Counts", "Spectrum"}) {
        FigureSlot slot;
        slot.figure.title = title;
        slot.figure.kind = "bar";
        slot.figure.caption = std::string(title) + " caption";
        page.figures.push_back(std::move(slot));
    }
    page.selected_figure = 1;
    // Counted from 0: with two figures, 1 is "Spectrum" and 2 is already past the end, which the
    // snapshot reports as null.
    app.enlarged = 1;
    app.frame_bookkeeping.previous.figures_as_tabs = true;
    app.question_notice = QuestionNotice{"I could not read that.", {capability_hit("orvane", "bio_gc_content",
                                                                                    "GC content of a nucleic acid",
                                                                                    "Sequences", 1)}};
    app.last_question = "colour of the sky";
    expect_golden("not_read_enlarged");
    app.enlarged = 2;  // past the figures
    EXPECT_TRUE(screen_state_json(app, geometry).find("enlarged")->is_null());
}

TEST_F(ScreenState, NavigationFollowsTheWidthUnlessChosen) {
    struct Case {
        float width;
        std::optional<bool> setting;
        bool shown;
    };
    // The limit of 900 is included: 899.9 hides the navigation and 900.0 shows it. A setting wins
    // in both directions, hiding it at 2000 and showing it at 640.
    for (const Case& c : {Case{899.9f, std::nullopt, false}, Case{900.0f, std::nullopt, true}, Case{2000, false, false},
                          Case{640, true, true}}) {
        app.nav_shown = c.setting;
        // The screen's left edge is 0, so its right edge equals its width.
        geometry.screen.right = c.width;
        const Value state = screen_state_json(app, geometry);
        EXPECT_EQ(state.find("window")->find("navigation")->as_bool(), c.shown) << c.width;
        // A hidden navigation lists no rows, even though the frame record still holds them.
        EXPECT_EQ(state.find("navigation")->find("rows")->size(), c.shown ? 3u : 0u) << c.width;
    }
    app.search_text = "   ";  // blank: still the tree
    EXPECT_EQ(screen_state_json(app, geometry).find("navigation")->find("rows")->size(), 3u);
}

TEST_F(ScreenState, TargetsAreRegisteredWidgetsOnly) {
    CapabilityPage& page = solved_page("bio_kmer_counts");
    FigureSlot slot;
    slot.figure.title = "Counts";
    page.figures.push_back(slot);
    FrameRecord& last = app.frame_bookkeeping.previous;
    // The numbers in these names count from 1, so the page's only figure is "figure:1". Both
    // "reading:3" and "closest:3" are present, while 2 exists only as a reading; the cases below
    // use that difference.
    for (const char* id : {"compute_button", "input:Seq", "capability:bio_gc_content", "figure:1", "reading:2", "closest:3",
                           "reading:3", "tab:figures", "result:2"}) {
        last.regions[id] = Rect{0, 0, 10, 10};
    }
    // An input is found without regard to case, so "SEQ" gives "input:Seq", and a capability's
    // title leads to the region named by its key. Reading 3 resolves to "closest:3" although
    // "reading:3" exists as well. An action whose widget has no region, such as input "k" or
    // figure 2, gives no target.
    const std::vector<std::pair<Action, std::optional<std::string>>> cases{
        {ComputeAction{}, "compute_button"},
        {ResetAction{}, std::nullopt},  // not drawn in the last frame
        {SetAction{"SEQ", "AT", std::nullopt}, "input:Seq"},
        {SetAction{"k", "2", std::nullopt}, std::nullopt},
        {OpenAction{"orvane", std::nullopt}, std::nullopt},
        {OpenAction{"orvane", "GC content of a nucleic acid"}, "capability:bio_gc_content"},
        {OpenAction{"orvane", "no such thing"}, std::nullopt},
        {EnlargeAction{std::string("Counts")}, "figure:1"},
        {EnlargeAction{std::uint64_t{2}}, std::nullopt},
        {ReadingAction{std::uint64_t{2}}, "reading:2"},
        {ReadingAction{std::uint64_t{3}}, "closest:3"},
        {ReadingAction{std::string("Counts")}, std::nullopt},
        {TabAction{TabKind::figures}, "tab:figures"},
        {ChooseAction{2}, "result:2"},
        {ScrollAction{"inputs", {}}, std::nullopt},
    };
    // The result is compared with a region's name, not with coordinates.
    for (const auto& [action, id] : cases) EXPECT_EQ(target_rect(app, action), id) << action_text(action);
}

}  // namespace
}  // namespace qorvel
