// The ask box drawn in a headless ImGui frame: its regions, the button's
// send mark, taking keyboard focus, and an edit that follows changes made
// to the question text behind it (the history keys).
#include <gtest/gtest.h>

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/panel_contents.h"
#include "frame_fixture.h"

namespace qorvel::testing {
namespace {

class CentralAskBox : public FrameFixture {
protected:
    // One frame of the ask panel; returns the send mark.
    bool draw(bool narrow = false) {
        bool send = false;
        pairs.clear();
        frame([&] {
            if (before) before();
            ImGui::SetNextWindowPos({0, top});
            ImGui::SetNextWindowSize({width, height});
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
            ImGui::Begin("composer", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::PopStyleVar();
            const AskPanelInput input{ImGui::GetActiveID() == ask_box_id(), narrow, "A hint"};
            draw_ask_panel_contents(app, context, palette_for(false), input, pairs, send);
            ImGui::End();
        });
        return send;
    }

    const Rect* region(std::string_view name) const {
        for (const auto& [n, rect] : pairs) {
            if (n == name) return &rect;
        }
        return nullptr;
    }

    bool click_button() {
        const Rect* button = region("ask_button");
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return false;
        ImGui::GetIO().MousePos = {(button->left + button->right) / 2, (button->top + button->bottom) / 2};
        draw();
        ImGui::GetIO().MouseDown[0] = true;
        draw();
        ImGui::GetIO().MouseDown[0] = false;
        return draw();
    }

    void type(std::string_view text) {
        for (char c : text) ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
    }

    RegionPairs pairs;
    float width = 1000;
    float height = 200;
    float top = 700;
    std::function<void()> before;  // drawn first in each frame
};

TEST_F(CentralAskBox, RegionsAndTheButtonSendOnlyAQuestion) {
    EXPECT_FALSE(draw());
    const Rect* card = region("ask_box");
    const Rect* button = region("ask_button");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->width(), 96);
    EXPECT_FLOAT_EQ(button->height(), 42);
    EXPECT_GE(button->left, card->left);
    EXPECT_LE(button->right, card->right);
    EXPECT_FLOAT_EQ(card->width(), 1000);

    app.question_text = "   ";
    EXPECT_FALSE(click_button());  // blank: the button is disabled
    app.question_text = "  abc  ";
    EXPECT_TRUE(click_button());
    EXPECT_EQ(app.question_text, "  abc  ");  // the frame queues it as typed
}

TEST_F(CentralAskBox, CardIsAtMost1040WideAndCentred) {
    width = 1300;
    draw();
    const Rect* card = region("ask_box");
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->width(), 1040);
    EXPECT_FLOAT_EQ(card->left, 130);
}

TEST_F(CentralAskBox, FocusRequestIsTakenByTheEdit) {
    app.focus_ask = true;
    draw();
    EXPECT_FALSE(app.focus_ask);
    draw();
    EXPECT_EQ(ImGui::GetActiveID(), ask_box_id());
}

TEST_F(CentralAskBox, FocusRequestWaitsForAFrameThatShowsTheBoxAndKeepsWhatWasTyped) {
    // The first frame of a window may lay the panel out too short to show
    // the box: the request stays, and what is typed meanwhile is kept.
    app.focus_ask = true;
    top = ImGui::GetIO().DisplaySize.y - 4;  // the box lies under the window's edge
    type("GC con");
    draw();
    EXPECT_TRUE(app.focus_ask);
    EXPECT_NE(ImGui::GetActiveID(), ask_box_id());
    type("tent: ");
    draw();
    EXPECT_TRUE(app.focus_ask);

    top = 700;
    type("seq");
    draw();
    EXPECT_FALSE(app.focus_ask);
    type(" = AT");
    draw();
    ASSERT_EQ(ImGui::GetActiveID(), ask_box_id());
    type("GC");
    draw();
    draw();
    EXPECT_EQ(app.question_text, "GC content: seq = ATGC");
    EXPECT_TRUE(app.typed_before_focus.empty());
}

TEST_F(CentralAskBox, TypingWhileAnotherFieldHasTheFocusIsNeitherLostNorDoubled) {
    // Another field (drawn before the box in the frame, as the search field
    // is) has the focus when the box is asked to take it while it cannot be
    // shown: every character ends up once, in one of the two, in order.
    std::string other;
    int focus_other = 3;  // frames that ask for it
    before = [&] {
        ImGui::Begin("other", nullptr, ImGuiWindowFlags_NoSavedSettings);
        if (focus_other > 0 && focus_other--) ImGui::SetKeyboardFocusHere();
        ImGui::InputText("##other", &other);
        ImGui::End();
    };
    for (int i = 0; i < 3; ++i) draw();
    ASSERT_NE(ImGui::GetActiveID(), 0u);
    app.focus_ask = true;
    top = ImGui::GetIO().DisplaySize.y - 4;
    for (const char* text : {"ab", "cd", "ef"}) {
        type(text);
        draw();
    }
    top = 700;
    type("gh");
    draw();
    type("ij");
    draw();
    draw();
    EXPECT_EQ(other + app.question_text, "abcdefghij");
    EXPECT_TRUE(app.typed_before_focus.empty());
    EXPECT_EQ(ImGui::GetActiveID(), ask_box_id());
}

TEST_F(CentralAskBox, EditShowsTextSetBehindItAndTypingEndsBrowsing) {
    app.focus_ask = true;
    draw();
    draw();
    ASSERT_EQ(ImGui::GetActiveID(), ask_box_id());
    // The history keys replace the text while the edit has focus.
    app.question_text = "earlier";
    app.history_cursor = 0;
    draw();
    EXPECT_EQ(app.question_text, "earlier");
    EXPECT_EQ(app.history_cursor, 0u);  // loading the entry is no edit
    ImGui::GetIO().AddInputCharacter('x');
    draw();
    EXPECT_EQ(app.question_text, "earlierx");
    EXPECT_FALSE(app.history_cursor);
}

}  // namespace
}  // namespace qorvel::testing
