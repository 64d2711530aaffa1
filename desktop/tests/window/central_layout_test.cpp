// The central content's pure parts: the answer-height estimate, the choice
// of layout and the pane rectangles, the topic columns, the model page's
// counts line, the ask box's narrow hint and what a page's widget output
// does to the App.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/panels/ask_box_hint.h"
#include "app/layout/central_layout.h"
#include "app/layout/model_page.h"
#include "app/panes/page_output.h"

namespace qorvel {
namespace {

ComputedAnswer solved_with(std::size_t values, std::string first_text = "1", std::string heading = "") {
    ComputedAnswer answer;
    answer.outcome = qo::Outcome::Solved;
    answer.solved = true;
    answer.heading = std::move(heading);
    for (std::size_t i = 0; i < values; ++i) answer.values.push_back({"x", "x", i == 0 ? first_text : "2", "", ""});
    return answer;
}

ComputedAnswer unsolved_with(std::size_t message_bytes) {
    ComputedAnswer answer;
    answer.outcome = qo::Outcome::InvalidInput;
    answer.message.assign(message_bytes, 'm');
    return answer;
}

TEST(CentralLayoutEstimate, AnswerHeightByAnswerKind) {
    EXPECT_EQ(answer_height_estimate(std::nullopt), 150);
    EXPECT_EQ(answer_height_estimate(unsolved_with(0)), 110);
    EXPECT_EQ(answer_height_estimate(unsolved_with(70)), 130);
    EXPECT_EQ(answer_height_estimate(unsolved_with(71)), 150);
    EXPECT_EQ(answer_height_estimate(solved_with(0)), 142);
    EXPECT_EQ(answer_height_estimate(solved_with(1, std::string(40, '7'))), 142);
    EXPECT_EQ(answer_height_estimate(solved_with(1, std::string(41, '7'))), 156);
    // Characters, not bytes: 40 two-byte characters are still short.
    std::string greek;
    for (int i = 0; i < 40; ++i) greek += "\xCE\xB1";
    EXPECT_EQ(answer_height_estimate(solved_with(1, greek)), 142);
    EXPECT_EQ(answer_height_estimate(solved_with(3, "1", "Kinetic energy")), 142 + 60 + 26);
}

TEST(CentralLayoutChoice, WidthOf880IsWide) {
    const Rect wide{0, 0, 880, 900};
    const Rect narrow{0, 0, 879.9f, 900};
    EXPECT_EQ(capability_layout(wide, 150, 0, {}).kind, PageLayout::wide);
    EXPECT_EQ(capability_layout(narrow, 150, 0, {}).kind, PageLayout::narrow);
    EXPECT_EQ(layout_name(PageLayout::narrow), "narrow");
    EXPECT_EQ(layout_name(PageLayout::wide), "wide");
    EXPECT_EQ(layout_name(PageLayout::wide_tabs), "wide, figures and explanation as tabs");
}

TEST(CentralLayoutChoice, NarrowAnswerHeightStaysBetweenItsBounds) {
    struct Case {
        float estimate, height, answer;
    };
    // a = min(max(E, 130), max(0.38 h, 130), max(h - 252, 110))
    const Case cases[] = {
        {150, 1000, 150},   // the estimate fits
        {50, 1000, 130},    // never below 130 while there is room
        {1000, 1000, 380},  // at most 0.38 h
        {150, 300, 110},    // a short window: h - 252, but never below 110
        {150, 200, 110},
        {1000, 200, 110},
    };
    for (const Case& c : cases) {
        const CapabilityLayout layout = capability_layout({10, 20, 610, 20 + c.height}, c.estimate, 2, {});
        SCOPED_TRACE(c.height);
        EXPECT_FLOAT_EQ(layout.answer.height(), c.answer);
        EXPECT_EQ(layout.answer, (Rect{10, 20, 610, 20 + c.answer}));
        EXPECT_EQ(layout.tab_strip, (Rect{10, 20 + c.answer + 10, 610, 20 + c.answer + 44}));
        EXPECT_EQ(layout.shared, (Rect{10, 20 + c.answer + 52, 610, 20 + c.height}));
    }
}

TEST(CentralLayoutChoice, WideColumnsAndFigureAreaWithoutFigures) {
    // w = 1000: L = max(360, 420) = 420; a = min(max(150, 140), max(300, 140)).
    const CapabilityLayout tall = capability_layout({0, 100, 1000, 700}, 150, 0, {});
    EXPECT_EQ(tall.kind, PageLayout::wide);
    EXPECT_EQ(tall.answer, (Rect{0, 100, 420, 250}));
    EXPECT_EQ(tall.inputs, (Rect{0, 264, 420, 700}));
    EXPECT_EQ(tall.figures, (Rect{434, 100, 1000, 220}));  // min(0.3 h, 120)
    EXPECT_EQ(tall.explanation, (Rect{434, 234, 1000, 700}));
    const CapabilityLayout low = capability_layout({0, 0, 2000, 300}, 150, 0, {});
    EXPECT_FLOAT_EQ(low.answer.width(), 600);  // the left column stops at 600
    EXPECT_FLOAT_EQ(low.figures.height(), 90);
}

TEST(CentralLayoutChoice, BestCellOfExactly250KeepsTheWideLayout) {
    // One 400 x 300 figure: at h = 459.5 the grid height G1 = h - 184 = 275.5
    // gives a tile of (275.5 - 64 - 24) / 0.75 = 250 points.
    const FigureSize figure{400, 300};
    const CapabilityLayout at_250 = capability_layout({0, 0, 1200, 459.5f}, 150, 1, figure);
    EXPECT_EQ(at_250.kind, PageLayout::wide);
    EXPECT_FLOAT_EQ(at_250.figures.height(), 275.5f);
    const CapabilityLayout below = capability_layout({0, 0, 1200, 459}, 150, 1, figure);
    EXPECT_EQ(below.kind, PageLayout::wide_tabs);
    EXPECT_EQ(below.tab_strip, (Rect{518, 0, 1200, 32}));
    EXPECT_EQ(below.shared, (Rect{518, 40, 1200, 459}));
    // From h = 600 on, the figures always get their own area.
    EXPECT_EQ(capability_layout({0, 0, 1200, 600}, 150, 9, figure).kind, PageLayout::wide);
}

TEST(CentralLayoutChoice, OneFigureShrinksItsAreaToTheFittedTile) {
    // w = 1400: L = 588, the right column is 798 wide; G = 0.64 h = 640.
    // The tile is 798 - 36 = 762 wide (its height bound is larger), so the
    // area shrinks to 762 * 340 / 520 + 24 + 70.
    const CapabilityLayout layout = capability_layout({0, 0, 1400, 1000}, 150, 1, {520, 340});
    EXPECT_EQ(layout.kind, PageLayout::wide);
    EXPECT_NEAR(layout.figures.height(), 762.0 * 340 / 520 + 94, 0.01);
    EXPECT_NEAR(layout.explanation.top, layout.figures.bottom + 14, 0.001);
    // Many small tiles keep the whole grid height.
    const CapabilityLayout many = capability_layout({0, 0, 1400, 1000}, 150, 12, {520, 340});
    EXPECT_FLOAT_EQ(many.figures.height(), 640);
}

TEST(CentralLayoutChoice, BestCellPrefersFewerColumnsOnTiesAndIgnoresNaNHeights) {
    // Two square figures, 448 x 524: one column gives min(412, 200), two
    // give min(200, 436); the tie keeps one column.
    const FigureCell two = best_figure_cell(2, 1.0f, 448, 524);
    EXPECT_EQ(two.columns, 1u);
    EXPECT_FLOAT_EQ(two.width, 200);
    // Height bounds of 0 / 0 are not numbers: the width bound alone counts.
    const FigureCell flat = best_figure_cell(1, 0.0f, 536, 88);
    EXPECT_FLOAT_EQ(flat.width, 500);
    // Nothing fits: the best stays 0 with one column.
    const FigureCell none = best_figure_cell(3, 0.5f, 20, 20);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.columns, 1u);
}

TEST(CentralLayoutModelPage, TopicColumnsByWidth) {
    struct Case {
        float available;
        std::size_t columns;
    };
    const Case cases[] = {{1026, 3}, {1025, 2}, {686, 2}, {685.9f, 1}, {5, 1}, {-40, 1}, {5000, 3},
                          {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const Case& c : cases) EXPECT_EQ(topic_column_count(c.available), c.columns) << c.available;
}

TEST(CentralLayoutModelPage, InfoLineCountsCapabilitiesAndTopics) {
    IndexModel model;
    model.version = "2.0";
    model.topics = {{"A", {{"a", "A", "k"}, {"b", "B", "k"}, {"c", "C", "k"}}},
                    {"B", {{"d", "D", "k"}, {"e", "E", "k"}, {"f", "F", "k"}, {"g", "G", "k"}}}};
    EXPECT_EQ(model_info_line(model), "7 capabilities in 2 topics \xC2\xB7 version 2.0");
    EXPECT_EQ(model_info_line(IndexModel{}), "0 capabilities in 0 topics \xC2\xB7 version ");
}

TEST(CentralLayoutAskHint, NarrowHintIsCutToItsLimit) {
    EXPECT_EQ(ask_hint_limit(300), 22u);  // floor(300 / 7.4) - 18
    EXPECT_EQ(ask_hint_limit(250), 20u);  // 15 is below 21
    EXPECT_EQ(ask_hint_limit(0), 20u);
    EXPECT_EQ(ask_hint_limit(std::numeric_limits<float>::infinity()), 20u);
    const std::string hint = "What is the GC content of ATGC?";
    EXPECT_EQ(ask_box_hint(hint, 300, false), hint);
    EXPECT_EQ(ask_box_hint(hint.substr(0, 22), 300, true), hint.substr(0, 22));
    // 22 characters "What is the GC content" then "…"; a cut ending in a
    // space loses the space.
    EXPECT_EQ(ask_box_hint(hint, 300, true), "What is the GC content\xE2\x80\xA6");
    EXPECT_EQ(ask_box_hint(hint, 250, true), "What is the GC conte\xE2\x80\xA6");
    EXPECT_EQ(ask_box_hint("abcdefghijklmnopqrs  tuvwxyz", 250, true), "abcdefghijklmnopqrs\xE2\x80\xA6");
    // Characters, not bytes.
    std::string greek;
    for (int i = 0; i < 22; ++i) greek += "\xCE\xB1";
    EXPECT_EQ(ask_box_hint(greek, 300, true), greek);
}

TEST(CentralLayoutPageOutput, AnInputChangeMarksThePageAndRestartsTheDelay) {
    App app;
    app.queued_actions.emplace_back(HomeAction{});
    CapabilityPage page;
    const App::Clock::time_point now = App::Clock::now();
    WidgetOutput output;
    output.actions.emplace_back(ComputeAction{});
    output.actions.emplace_back(std::in_place_type<TabAction>, TabKind::figures);
    EXPECT_FALSE(take_page_output(app, page, output, now));
    EXPECT_FALSE(page.edited);
    EXPECT_FALSE(app.compute_due);
    ASSERT_EQ(app.queued_actions.size(), 3u);
    EXPECT_EQ(action_text(app.queued_actions[1]), "compute");
    EXPECT_EQ(action_text(app.queued_actions[2]), "tab figures");

    output.input_changed = true;
    EXPECT_TRUE(take_page_output(app, page, output, now));
    EXPECT_TRUE(page.edited);
    EXPECT_EQ(app.compute_due, now);
    EXPECT_EQ(app.queued_actions.size(), 3u);
}

}  // namespace
}  // namespace qorvel
