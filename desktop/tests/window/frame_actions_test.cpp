// Tests of actions performed on the frame: pages, close, tabs.
#include <gtest/gtest.h>

#include "app/actions/action_targets.h"
#include "app/frame_steps.h"
#include "app/actions/page_edits.h"
#include "frame_fixture.h"

namespace qorvel {
namespace {

using testing::FrameFixture;

// Performs actions against an App inside a live ImGui frame, then checks the failure text and the
// state left in the App, the page and the frame bookkeeping. SetUp opens the frame and TearDown
// ends it; pages are built by page_with_figures() or opened through the fixture or an OpenAction.
// No pane is drawn here, so facts about the last frame, such as scroll offsets and navigation
// rows, are written straight into frame_bookkeeping.previous. The plain TEST cases at the end need
// no frame and call set_page_input and the name lookups directly.
class FrameActions : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ImGui::NewFrame();  // the clipboard and the screen size need a live frame
    }
    void TearDown() override {
        // The frame is ended before the fixture takes down what it set up, the reverse of the
        // order in SetUp.
        ImGui::Render();
        FrameFixture::TearDown();
    }
    // Holds the reason when the action failed and is empty when it succeeded, so std::nullopt in
    // the tests below means success.
    std::optional<std::string> perform(const Action& action) { return perform_action(app, context, action).failure; }

    // A page with three figures, put in place by hand.
    CapabilityPage& page_with_figures() {
        CapabilityPage page;
        page.key = "demo";
        for (const char* title : {"Growth curve", "Phase plane", "Growth rate"}) {
            FigureSlot slot;
            slot.figure.title = title;
            page.figures.push_back(std::move(slot));
        }
        // The page is moved into the view first and looked up there, so the reference is to the
        // App's own page. It is valid only until an action or a test replaces the view.
        app.view = CapabilityView{std::move(page)};
        return *capability_page(app.view);
    }
};

TEST_F(FrameActions, WithoutAPageActionsFailWithTheirOwnWords) {
    const char* const no_page = "no capability is open (open one first)";
    // An empty optional never equals a text, so an action that succeeds unexpectedly fails this
    // check too.
    const auto expect = [&](const Action& action, std::string_view error) {
        EXPECT_EQ(perform(action), error) << action_text(action);
    };
    expect(SetAction{"x", "1", std::nullopt}, no_page);
    expect(FindAction{"x"}, no_page);
    expect(ComputeAction{}, no_page);
    expect(ResetAction{}, no_page);
    expect(TabAction{TabKind::figures}, no_page);
    expect(FigureAction{std::uint64_t{1}}, "no capability is open");
    expect(NextFigureAction{}, "no capability is open");
    expect(CopyAnswerAction{}, "no capability is open");
    expect(CloseAction{}, "nothing to close (no enlarged figure, no About box)");
    expect(CloseReadingAction{}, "no question's banner is on screen");
    expect(ReadingAction{std::uint64_t{1}}, "no question's reading is on screen");
    expect(AskAction{"  \t "}, "give a question");
    expect(AskAction{"\u00A0\u3000"}, "give a question");  // blank beyond ASCII too
    expect(ScrollAction{"inputs", {ScrollKind::Top, 0}}, "the inputs region is not on screen");
    expect(OpenAction{"Ecology Plus", std::nullopt}, "no model \"Ecology Plus\" in this app");
    EXPECT_EQ(app.question_text, "");  // the blank question left the box alone
}

TEST_F(FrameActions, CloseTakesTheEnlargedFigureFirstThenTheAboutBox) {
    page_with_figures();
    // Indices here count from 0, so this enlarges the second figure. Opening the About box leaves
    // it enlarged, and the first close then has two things to choose from.
    app.enlarged = 1;
    EXPECT_EQ(perform(AboutAction{}), std::nullopt);
    EXPECT_EQ(perform(CloseAction{}), std::nullopt);
    EXPECT_FALSE(app.enlarged);
    EXPECT_TRUE(app.about_open);
    EXPECT_EQ(perform(CloseAction{}), std::nullopt);
    EXPECT_FALSE(app.about_open);
    // With both gone the close fails, and the optional holds its message.
    EXPECT_TRUE(perform(CloseAction{}));
}

TEST_F(FrameActions, TabsSetTheNarrowAndTheWideChoice) {
    CapabilityPage& page = page_with_figures();
    // The narrow layout numbers its tabs inputs 0, figures 1, explanation 2; the wide one has only
    // figures 0 and explanation 1. One action sets both numbers. Starting at 1 shows that choosing
    // the inputs does not reset the wide tab to 0.
    page.wide_tab = 1;
    perform(TabAction{TabKind::inputs});
    EXPECT_EQ(page.tab, 0);
    EXPECT_EQ(page.wide_tab, 1);  // inputs have no wide tab
    perform(TabAction{TabKind::figures});
    EXPECT_EQ(page.tab, 1);
    EXPECT_EQ(page.wide_tab, 0);
    perform(TabAction{TabKind::explanation});
    EXPECT_EQ(page.tab, 2);
    EXPECT_EQ(page.wide_tab, 1);
}

TEST_F(FrameActions, FiguresAreNamedByNumberOrTitleAndStepRound) {
    CapabilityPage& page = page_with_figures();
    // Actions count figures from 1 while selected_figure counts from 0: number 4 is past the three
    // figures, and the second title gives index 1.
    EXPECT_EQ(perform(FigureAction{std::uint64_t{4}}), "there is no number 4: 3 on screen");
    EXPECT_EQ(perform(FigureAction{std::string("phase PLANE")}), std::nullopt);
    EXPECT_EQ(page.selected_figure, 1u);
    // No exact title: the first holding every word.
    EXPECT_EQ(perform(FigureAction{std::string("rate growth")}), std::nullopt);
    // "Growth curve" comes first but lacks "rate", so the search goes on to "Growth rate" at index
    // 2. The order of the words does not matter.
    EXPECT_EQ(page.selected_figure, 2u);
    EXPECT_EQ(perform(FigureAction{std::string("bifurcation")}), "nothing titled \"bifurcation\" on screen");

    // Stepping wraps at both ends: next from index 2 of three gives 0, and previous from 0 gives
    // 2.
    perform(NextFigureAction{});
    EXPECT_EQ(page.selected_figure, 0u);
    perform(PreviousFigureAction{});
    EXPECT_EQ(page.selected_figure, 2u);
    // With a figure enlarged, the enlarged one moves and the tab stays.
    EXPECT_EQ(perform(EnlargeAction{std::uint64_t{3}}), std::nullopt);
    perform(NextFigureAction{});
    EXPECT_EQ(app.enlarged, 0u);
    perform(PreviousFigureAction{});
    EXPECT_EQ(app.enlarged, 2u);
    EXPECT_EQ(page.selected_figure, 2u);

    // app.enlarged still holds 2, but with an empty list there is no index to step to, so the
    // action fails.
    page.figures.clear();
    EXPECT_EQ(perform(NextFigureAction{}), "there is no figure on screen");
}

TEST_F(FrameActions, NavigationChoices) {
    struct Case {
        float width;
        std::optional<bool> before;
        NavChoice choice;
        bool after;
    };
    // While nav_shown is unset, the window width decides what a toggle starts from: at 1400 the
    // navigation counts as shown and is hidden, at 800 it counts as hidden and is shown. Once a
    // choice is stored it outweighs the width, as in the third case.
    const Case cases[] = {{1400, std::nullopt, NavChoice::toggle, false}, {800, std::nullopt, NavChoice::toggle, true},
                          {800, false, NavChoice::toggle, true}, {1400, true, NavChoice::hide, false},
                          {1400, false, NavChoice::show, true}};
    for (const Case& c : cases) {
        ImGui::GetIO().DisplaySize = {c.width, 900};
        app.nav_shown = c.before;
        perform(NavAction{c.choice});
        EXPECT_EQ(app.nav_shown, c.after) << c.width;
    }
}

TEST_F(FrameActions, ScrollNeedsTheAreaInTheLastFrame) {
    // Having an offset under its name is what puts an area on screen for a scroll. The amount is
    // stored as given: 30 - 50 would pass the top, yet the request keeps -50.
    app.frame_bookkeeping.previous.scroll_offsets["answer"] = 30;
    EXPECT_EQ(perform(ScrollAction{"answer", {ScrollKind::By, -50}}), std::nullopt);
    ASSERT_TRUE(app.frame_bookkeeping.scroll_request);
    EXPECT_EQ(app.frame_bookkeeping.scroll_request->target, "answer");
    EXPECT_EQ(app.frame_bookkeeping.scroll_request->amount, -50);
    EXPECT_EQ(perform(ScrollAction{"inputs", {ScrollKind::Bottom, 0}}), "the inputs region is not on screen");
    // The failed scroll leaves the earlier request pending.
    EXPECT_EQ(app.frame_bookkeeping.scroll_request->target, "answer");
}

TEST_F(FrameActions, CopyAnswerNeedsASolvedAnswerWithValues) {
    CapabilityPage& page = page_with_figures();
    EXPECT_EQ(perform(CopyAnswerAction{}), "there is no answer to copy");
    page.answer = ComputedAnswer{};
    // The fourth text, with all the digits, is what gets copied, not the shorter third one. The
    // unit follows after a space, and an empty unit leaves no trailing space.
    page.answer->values.push_back({"v", "speed", "3.14159", "3.14159265358979", "m/s"});
    EXPECT_EQ(perform(CopyAnswerAction{}), "there is no answer to copy");  // refused
    page.answer->solved = true;
    EXPECT_EQ(perform(CopyAnswerAction{}), std::nullopt);
    EXPECT_STREQ(ImGui::GetClipboardText(), "3.14159265358979 m/s");
    page.answer->values[0].unit.clear();
    perform(CopyAnswerAction{});
    EXPECT_STREQ(ImGui::GetClipboardText(), "3.14159265358979");
}

TEST_F(FrameActions, SearchKeepsTheTextAndOpenFindsModelsByName) {
    // A new search moves the selection back to the first result, even when its text is blank and
    // finds nothing to choose from.
    app.search_selection = 4;
    EXPECT_EQ(perform(SearchAction{"  "}), std::nullopt);
    EXPECT_EQ(app.search_text, "  ");
    EXPECT_EQ(app.search_selection, 0u);
    EXPECT_EQ(perform(ChooseAction{1}), "there are no search results (search first)");

    app.question_notice = QuestionNotice{"not read", {}};
    EXPECT_EQ(perform(OpenAction{" ORVANE ", std::nullopt}), std::nullopt);
    EXPECT_FALSE(app.question_notice);
    ASSERT_TRUE(app.nav_reveal);
    EXPECT_EQ(app.nav_reveal->model, "orvane");
    EXPECT_FALSE(app.nav_reveal->capability);
    // An unexpected success becomes an empty string here, which fails the prefix check below. Only
    // the start of the message is compared.
    const std::string missing = perform(OpenAction{"orvane", std::string("no such thing")}).value_or("");
    EXPECT_EQ(missing.rfind("no capability \"no such thing\" in ", 0), 0u) << missing;
}

TEST_F(FrameActions, OpeningACapabilityWhoseRowIsVisibleAsksNoReveal) {
    EXPECT_EQ(perform(OpenAction{"orvane", std::string("bio_kmer_counts")}), std::nullopt);
    ASSERT_NE(capability_page(app.view), nullptr);
    NavItem row;
    row.kind = "capability";
    // A row's target is the model key, a slash and the capability key; the open looks for its row
    // by this text.
    row.target = "orvane/bio_kmer_counts";
    // A row drawn but scrolled out of sight still asks for the reveal.
    app.frame_bookkeeping.previous.nav_items.push_back(row);
    EXPECT_EQ(perform(OpenAction{"orvane", std::string("bio_kmer_counts")}), std::nullopt);
    ASSERT_TRUE(app.nav_reveal);
    EXPECT_EQ(app.nav_reveal->capability, "bio_kmer_counts");
    app.frame_bookkeeping.previous.nav_items.back().visible = true;
    // Found by its key written with capitals, blanks and hyphens.
    EXPECT_EQ(perform(OpenAction{"orvane", std::string("BIO-kmer counts")}), std::nullopt);
    EXPECT_FALSE(app.nav_reveal);
    // All three opens named the same capability, and each one counted: opening a page again is not
    // skipped.
    EXPECT_EQ(app.compute_generation, 3u);
}

TEST_F(FrameActions, SetAndFindMarkThePageEdited) {
    CapabilityPage& page = open_page();
    EXPECT_FALSE(app.compute_due);
    const std::string input = page.form.inputs.at(0).name;
    EXPECT_EQ(perform(SetAction{input, "GATTACA", std::nullopt}), std::nullopt);
    EXPECT_EQ(page.form.inputs[0].value, "GATTACA");
    EXPECT_TRUE(page.edited);
    EXPECT_EQ(page.revealed_input, input);
    EXPECT_TRUE(app.compute_due);
    EXPECT_EQ(perform(SetAction{"nothing", "1", std::nullopt}), "the open capability has no input \"nothing\"");
    // A procedure has no symbol to find.
    EXPECT_EQ(perform(FindAction{input}),
              "this capability is a procedure: its outputs are fixed (find is for a formula)");
    // A set only edits the value and makes a computation due, while a reset brings back the
    // example values and clears the edited mark.
    EXPECT_EQ(perform(ResetAction{}), std::nullopt);
    EXPECT_EQ(page.form.inputs[0].value, page.form.inputs[0].example_value);
    EXPECT_FALSE(page.edited);
    EXPECT_EQ(app.compute_generation, 1u);
}

TEST_F(FrameActions, AFailedQueuedActionIsLoggedWithItsText) {
    // The action in the middle succeeds between two failures, which shows that a failure does not
    // stop the queue and that a success logs nothing.
    app.queued_actions = {ComputeAction{}, AboutAction{}, AskAction{" "}};
    std::vector<std::string> lines;
    perform_queued_actions(app, context, [&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(app.queued_actions.empty());
    EXPECT_TRUE(app.about_open);
    // Each line is the action's text, a colon and the failure. The second has two blanks because
    // the question itself is one blank.
    EXPECT_EQ(lines, (std::vector<std::string>{"compute: no capability is open (open one first)",
                                               "ask  : give a question"}));
}

TEST(FrameSetInput, ValuesUnitsAndChoices) {
    CapabilityPage page;
    const auto field = [](std::string name, std::string kind_unit, std::string type) {
        InputField made;
        made.name = std::move(name);
        made.kind_unit = std::move(kind_unit);
        made.type = std::move(type);
        return made;
    };
    // A kind_unit of "1" marks a pure number, so n takes no unit. The field x is made the target
    // below, and a target cannot be set although it is in the list.
    page.form.inputs = {field("mass", "kg", "number"), field("n", "1", "integer"), field("mode", "", "choice"),
                        field("flag", "", "boolean"), field("x", "m", "number")};
    page.form.inputs[0].unit = "g";
    page.form.inputs[2].choices = {"Fast", "Slow"};
    page.form.inputs[2].value = "Fast";
    page.form.inputs[3].value = "true";
    page.form.inputs[3].required = true;
    page.form.target = "x";
    struct Case {
        const char* input;
        const char* value;
        std::optional<std::string> unit;
        std::optional<std::string> error;
        const char* field;
        const char* stored_value;
        const char* stored_unit;
    };
    // The cases run in order on one page, so a refused case expects what an earlier one stored.
    // For mass, "3 kg" splits into value and unit; n has no unit, so the same text stays whole.
    // "default" empties mode but is refused for flag, which is required.
    const Case cases[] = {
        {"mass", "3 kg", std::nullopt, std::nullopt, "mass", "3", "kg"},
        {"MASS", " 4 ", std::string(" mg "), std::nullopt, "mass", "4", "mg"},
        {"n", " 3 kg ", std::nullopt, std::nullopt, "n", "3 kg", ""},
        {"n", "5", std::string("m"), "n has no unit", "n", "3 kg", ""},  // nothing changes
        {"mode", "slow", std::nullopt, std::nullopt, "mode", "Slow", ""},
        {"mode", "DEFAULT", std::nullopt, std::nullopt, "mode", "", ""},
        {"mode", "medium", std::nullopt, "mode is one of: Fast, Slow", "mode", "", ""},
        {"flag", "default", std::nullopt, "flag is one of: true, false", "flag", "true", ""},
        {"flag", "FALSE", std::nullopt, std::nullopt, "flag", "false", ""},
        {"x", "1", std::nullopt, "the open capability has no input \"x\"", "x", "", ""},
    };
    for (const Case& c : cases) {
        const auto set = set_page_input(page, c.input, c.value, c.unit);
        EXPECT_EQ(set ? std::nullopt : std::optional<std::string>(set.error()), c.error) << c.input << " " << c.value;
        // The lookup uses the exact field name because c.input may differ in case. Each case names
        // an existing field, so the iterator can be dereferenced.
        const auto stored = std::find_if(page.form.inputs.begin(), page.form.inputs.end(),
                                         [&](const InputField& f) { return f.name == c.field; });
        EXPECT_EQ(stored->value, c.stored_value) << c.input << " " << c.value;
        EXPECT_EQ(stored->unit, c.stored_unit) << c.input << " " << c.value;
    }
}

TEST(FrameTargets, ModelAndCapabilityNames) {
    // The two entries overlap on purpose: "Bio Growth-Rate" normalises to the key of the first and
    // also to the title of the second, and the first is returned. "growth rate" is no key, so it
    // is found by title.
    const std::vector<IndexModel> rows = {
        {"orvane", "Orvane Biology", "", "", "", {{"Topic", {{"bio_growth_rate", "Growth rate", "formula"},
                                                              {"growth", "Bio growth rate", "formula"}}}}}};
    EXPECT_EQ(resolve_model("  orvane biology ", rows).value_or(""), "orvane");
    EXPECT_EQ(resolve_model("Orvane", rows).value_or(""), "orvane");
    // A model name has to match as a whole; beginning with a known key is not enough.
    EXPECT_EQ(resolve_model("orvane-x", rows).error(), "no model \"orvane-x\" in this app");
    EXPECT_EQ(capability_key_in_catalogue("orvane", "Bio Growth-Rate", rows).value_or(""), "bio_growth_rate");
    EXPECT_EQ(capability_key_in_catalogue("orvane", "growth rate", rows).value_or(""), "bio_growth_rate");
    EXPECT_EQ(capability_key_in_catalogue("orvane", "nope", rows).error(), "no capability \"nope\" in Orvane Biology");
    EXPECT_EQ(capability_key_in_catalogue("other", "x", rows).error(), "this model has no index");
    // Outer blanks go, inner blanks and hyphens become underscores, and capitals are lowered
    // beyond ASCII too.
    EXPECT_EQ(normalise_name(" \u00C9tat Final-Form "), "\u00E9tat_final_form");
}

}  // namespace
}  // namespace qorvel
