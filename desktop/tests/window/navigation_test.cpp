// The navigation panel: the search field's keys, the hit rows, and the
// topic list with its records and the page it brings into view.
#include <variant>

#include "app/layout/model_display.h"
#include "app/panels/navigation_parts.h"
#include "app/panel_contents.h"
#include "app/panels/search_keys.h"
#include "window/navigation_fixture.h"

namespace qorvel {
namespace {

using testing::NavFixture;

TEST(NavSearchKeys, ArrowsStayInsideTheHitsAndEnterOrEscapeQueue) {
    // Selections count from 0 and the queued text counts from 1, so selection 2 is "choose 3". The
    // Enter cases also set lost_focus and still choose, while lost_focus alone queues nothing.
    struct Case {
        const char* what;
        SearchKeys keys;
        std::size_t hits, selection;
        std::size_t selection_after;
        std::string action;  // the queued action's text, or empty
    };
    const SearchKeys focused{.focused = true};
    // Copies the focused state and lets the callback change it, so a case names just the keys it
    // adds. The two unfocused cases build their keys directly.
    auto with = [&](auto set) { SearchKeys k = focused; set(k); return k; };
    const Case cases[] = {
        {"down", with([](auto& k) { k.down = true; }), 60, 1, 2, ""},
        {"down on the last hit", with([](auto& k) { k.down = true; }), 3, 2, 2, ""},
        {"down without hits", with([](auto& k) { k.down = true; }), 0, 0, 0, ""},
        {"up on the first hit", with([](auto& k) { k.up = true; }), 5, 0, 0, ""},
        {"up", with([](auto& k) { k.up = true; }), 5, 3, 2, ""},
        {"arrows unfocused", SearchKeys{.down = true}, 5, 0, 0, ""},
        {"escape clears", with([](auto& k) { k.escape = true; }), 5, 2, 2, "search"},
        {"escape unfocused", SearchKeys{.escape = true}, 5, 2, 2, ""},
        {"enter opens", with([](auto& k) { k.enter = k.lost_focus = true; }), 60, 2, 2, "choose 3"},
        {"enter without hits", with([](auto& k) { k.enter = k.lost_focus = true; }), 0, 0, 0, ""},
        {"enter past the hits", with([](auto& k) { k.enter = k.lost_focus = true; }), 2, 4, 4, ""},
        {"focus lost without enter", with([](auto& k) { k.lost_focus = true; }), 5, 1, 1, ""},
        {"down then enter", with([](auto& k) { k.down = k.enter = k.lost_focus = true; }), 5, 0, 1, "choose 2"},
    };
    for (const Case& c : cases) {
        std::size_t selection = c.selection;
        std::vector<Action> queue;
        // Moves the selection in place and appends to the queue. The arrow is applied before
        // Enter: with down and Enter together, selection 0 becomes 1 and "choose 2" is queued.
        handle_search_keys(c.keys, c.hits, selection, queue);
        EXPECT_EQ(selection, c.selection_after) << c.what;
        ASSERT_EQ(queue.size(), c.action.empty() ? 0u : 1u) << c.what;
        if (!queue.empty()) {
            EXPECT_EQ(action_text(queue[0]), c.action) << c.what;
        }
    }
}

TEST(NavTouches, EdgesCount) {
    // The clip runs from 100 to 400 and both edges count as inside. A row starting at 400 touches
    // it, one starting at 401 does not.
    const Rect clip{0, 100, 200, 400};
    EXPECT_TRUE(touches({0, 400, 200, 427}, clip));   // starts on the bottom edge
    EXPECT_TRUE(touches({0, 73, 200, 100}, clip));    // ends on the top edge
    EXPECT_FALSE(touches({0, 401, 200, 428}, clip));
    EXPECT_FALSE(touches({0, 72, 200, 99.5f}, clip));
}

class NavPanel : public NavFixture {
protected:
    void draw() { frame([&] { draw_navigation_contents(app, context, palette); }); }
    // The same drawing as draw(), kept as a callable because click() and press() run it over
    // several frames.
    const std::function<void()> drawer = [this] { draw_navigation_contents(app, context, palette); };

    // Reads the records of the latest frame. Each frame begins by rolling them over, so look
    // entries up again after drawing instead of keeping pointers to them.
    const std::vector<NavItem>& items() const { return app.frame_bookkeeping.current.nav_items; }
    const NavItem* item(std::string_view target) const {
        for (const NavItem& i : items()) {
            if (i.target == target) return &i;
        }
        return nullptr;
    }
};

TEST_F(NavPanel, TopicListRecordsOverviewAndClosedTopics) {
    draw();
    const IndexModel* row = model_row();
    ASSERT_NE(row, nullptr);
    // One overview entry plus one entry for each topic: closed topics add no capability entries.
    ASSERT_EQ(items().size(), 1 + row->topics.size());
    EXPECT_EQ(items()[0].kind, "overview");
    EXPECT_EQ(items()[0].label, "Overview \xC2\xB7 83 capabilities");
    EXPECT_EQ(items()[0].target, "orvane");
    // No value means the entry cannot be opened, unlike a topic, which holds false while it is
    // closed.
    EXPECT_FALSE(items()[0].expanded.has_value());
    EXPECT_TRUE(items()[0].visible);
    for (std::size_t i = 0; i < row->topics.size(); ++i) {
        EXPECT_EQ(items()[i + 1].kind, "topic");
        EXPECT_EQ(items()[i + 1].label, row->topics[i].name);
        EXPECT_EQ(items()[i + 1].expanded, std::optional<bool>(false));
    }
    EXPECT_TRUE(has_region("search_box"));
    EXPECT_TRUE(app.frame_bookkeeping.current.scroll_offsets.contains("navigation"));

    click(centre(items()[0].rect), drawer);
    ASSERT_EQ(app.queued_actions.size(), 1u);
    EXPECT_EQ(action_text(app.queued_actions[0]), "open orvane");
}

TEST_F(NavPanel, RevealOpensTheTopicOnceAndCentresTheSelectedEntry) {
    const IndexModel* row = model_row();
    ASSERT_NE(row, nullptr);
    // The last capability of the last topic lies far from the top, so being visible later shows
    // that the list really scrolled.
    const IndexTopic& topic = row->topics.back();  // far down the list
    const CapabilityTriple& cap = topic.caps.back();
    CapabilityView shown;
    shown.page.key = cap.key;
    app.view = std::move(shown);
    app.current_model = "orvane";
    // The reveal is a request left for the panel; the view and model set above say which page is
    // shown, as an opened page would.
    app.nav_reveal = PageRef{"orvane", cap.key};
    // The list is long enough to scroll when every topic is open.
    for (int i = 0; i < 3; ++i) draw();
    // The request is used up by drawing, yet the topic stays open in later frames, as the expanded
    // flag checked below shows.
    EXPECT_FALSE(app.nav_reveal.has_value());
    const NavItem* entry = item("orvane/" + cap.key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, "capability");
    EXPECT_EQ(entry->label, cap.name);
    EXPECT_TRUE(entry->selected);
    EXPECT_TRUE(entry->visible);
    // The topic's record follows its capabilities' and says it is open.
    const NavItem& last = items().back();
    EXPECT_EQ(last.kind, "topic");
    EXPECT_EQ(last.label, topic.name);
    EXPECT_EQ(last.expanded, std::optional<bool>(true));

    // Clicking a capability entry opens it.
    click(centre(entry->rect), drawer);
    ASSERT_FALSE(app.queued_actions.empty());
    EXPECT_EQ(action_text(app.queued_actions.back()), "open orvane/" + cap.key);
}

TEST_F(NavPanel, SearchShowsHitRowsAndAClickChoosesOne) {
    app.search_text = "enzyme";
    draw();
    // Hits replace the topic list: they are recorded as regions named "result:1" and so on, not as
    // navigation items.
    EXPECT_TRUE(items().empty());
    ASSERT_TRUE(has_region("result:1"));
    ASSERT_TRUE(has_region("result:4"));
    EXPECT_FLOAT_EQ(region("result:1").height(), 46);
    // Region numbers and choices both count from 1, so the fourth row queues "choose 4".
    click(centre(region("result:4")), drawer);
    ASSERT_EQ(app.queued_actions.size(), 1u);
    EXPECT_EQ(action_text(app.queued_actions[0]), "choose 4");
}

TEST_F(NavPanel, HitRowsOutOfSightRecordNoRegion) {
    app.search_text = "rate";
    // A host 300 high instead of 700 cuts the list short. At 46 a row, seven rows need 322, so
    // with more than six hits the last one cannot be in full view.
    frame(drawer, {0, 0, 280, 300});
    // Running the same search directly gives the number of the last row, so the test need not know
    // how many hits the catalogue holds.
    const std::size_t hits = search_capabilities(app.search_text, kSearchLimit).size();
    ASSERT_GT(hits, 6u);  // more rows than 300 points show
    EXPECT_TRUE(has_region("result:1"));
    EXPECT_FALSE(has_region("result:" + std::to_string(hits)));
}

TEST_F(NavPanel, BlankSearchShowsTopicsAndUnmatchedSearchShowsNoRows) {
    // Spaces alone count as no search and leave the topics showing. A search without hits does not
    // fall back to them: both the items and the rows are then absent.
    app.search_text = "   ";
    draw();
    EXPECT_FALSE(items().empty());
    app.search_text = "qqqzzzxxyy";
    draw();
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(has_region("result:1"));
}

TEST_F(NavPanel, TypedSearchMovesTheHighlightAndEnterChoosesIt) {
    // The focus request is cleared by the frame that serves it, but the field becomes active one
    // frame later. Text fed before that second draw would not reach it.
    app.focus_search = true;
    draw();
    EXPECT_FALSE(app.focus_search);
    draw();  // the field takes the keyboard
    ImGui::GetIO().AddInputCharactersUTF8("enzyme");
    draw();
    draw();
    EXPECT_EQ(app.search_text, "enzyme");
    EXPECT_EQ(app.search_selection, 0u);
    // press() releases the key in its second frame, so the next call is a new press. Two presses
    // take the highlight from 0 to 2, and Enter then queues "choose 3".
    press(kDown, drawer);
    press(kDown, drawer);
    EXPECT_EQ(app.search_selection, 2u);
    press(kEnter, drawer);
    ASSERT_EQ(app.queued_actions.size(), 1u);
    EXPECT_EQ(action_text(app.queued_actions[0]), "choose 3");
    EXPECT_FALSE(ImGui::IsAnyItemActive());  // Enter ended the edit
}

TEST_F(NavPanel, EscapeInTheFieldQueuesAnEmptySearch) {
    app.search_text = "enzyme";
    app.focus_search = true;
    draw();
    draw();
    press(kEscape, drawer);
    ASSERT_EQ(app.queued_actions.size(), 1u);
    // The kind of action is checked before its query is read. An empty query is a valid action
    // here and is what clears the search.
    const auto* search = std::get_if<SearchAction>(&app.queued_actions[0]);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->query, "");
}

}  // namespace
}  // namespace qorvel
