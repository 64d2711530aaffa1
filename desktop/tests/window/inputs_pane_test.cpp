// The inputs pane drawn headless: its regions, the header buttons, the
// one-frame reveal of an input, and typing with Enter leaving the field.
#include <imgui_internal.h>

#include <variant>

#include "app/panes/panes.h"
#include "ui/widget_sizes.h"
#include "window/panes_fixture.h"

namespace qorvel {
namespace {

using testing::PanesFixture;

// Draws inputs_pane in headless ImGui frames and checks the regions it records, the form it edits
// in place and the output it fills. Each draw call is one frame, and the regions of one frame tell
// the test where to put the mouse for the next. Mouse, key and character input therefore has to be
// set before the draw that should see it. draw does not clear the output, so a test that counts
// the actions of several clicks replaces it in between. Fields from the helper are required
// numbers, which a test may then alter.
InputField input(std::string name, std::string unit, std::string value) {
    InputField f;
    f.name = std::move(name);
    f.label = "the " + f.name;
    f.type = "number";
    f.kind_unit = std::move(unit);
    f.value = std::move(value);
    f.required = true;
    return f;
}

// Every test starts with three inputs and no target, so m, v and n all have editors until a test
// sets a target or replaces the list.
class PanesInputsPane : public PanesFixture {
protected:
    void SetUp() override {
        PanesFixture::SetUp();
        page.form.key = "kinetic_energy";
        page.form.inputs = {input("m", "kg", "3"), input("v", "m/s", "4"), input("n", "1", "")};
    }
    // The reveal argument and page.revealed_input are two separate ways to ask for an input to be
    // shown; draw passes on only the first, and the pane finds the second in the page.
    void draw(const Rect& area, const std::optional<std::string>& reveal = std::nullopt) {
        frame([&] { inputs_pane(context, palette, area, page, bookkeeping, reveal, output); });
    }
    CapabilityPage page;
    WidgetOutput output;
    // The numbers are edges, not sizes: left, top, right, bottom. This pane is 600 wide and 400
    // high, which is under the 820 needed for two columns.
    const Rect rect{20, 20, 620, 420};
};

TEST_F(PanesInputsPane, RecordsPaneButtonsAndOneRegionPerEditor) {
    draw(rect);
    for (const char* name : {"inputs", "compute_button", "reset_button", "input:m", "input:v", "input:n"}) {
        EXPECT_TRUE(has_region(name)) << name;
    }
    EXPECT_FALSE(has_region("find"));  // not a formula capability
    EXPECT_EQ(region("inputs"), rect);
    const Rect m = region("input:m");
    const Rect v = region("input:v");
    // The small tolerance lets two rows touch without overlapping.
    EXPECT_LT(m.bottom, v.top + 0.01f);  // one column: rows stack
    EXPECT_GT(region("compute_button").left, region("reset_button").right);
    EXPECT_LE(region("compute_button").right, rect.right - 1);
    EXPECT_TRUE(bookkeeping.current.scroll_offsets.contains("inputs"));
    EXPECT_FALSE(output.input_changed);
    EXPECT_TRUE(output.actions.empty());

    // The target gets no editor; a wide pane puts two editors on a row.
    page.form.target = "v";
    // 880 wide, past the 820 at which input_columns gives two columns.
    draw(Rect{20, 20, 900, 420});
    EXPECT_FALSE(has_region("input:v"));
    // With v gone, m and n are the only editors left and share the first row.
    EXPECT_FLOAT_EQ(region("input:m").top, region("input:n").top);
    EXPECT_LT(region("input:m").right, region("input:n").left);
}

TEST_F(PanesInputsPane, HeaderButtonsQueueComputeAndReset) {
    for (const char* name : {"compute_button", "reset_button"}) {
        // Without a new output the second button's action would be counted on top of the first
        // one's.
        output = WidgetOutput{};
        draw(rect);
        // The button's place is known only from the frame just drawn. Moving, pressing and letting
        // go then get a frame each, so the pane sees every state of the click.
        mouse_at(centre(region(name)));
        draw(rect);
        mouse_down(true);
        draw(rect);
        mouse_down(false);
        draw(rect);
        ASSERT_EQ(output.actions.size(), 1u) << name;
        if (std::string_view(name) == "compute_button") {
            EXPECT_TRUE(std::holds_alternative<ComputeAction>(output.actions[0]));
        } else {
            EXPECT_TRUE(std::holds_alternative<ResetAction>(output.actions[0]));
        }
        // Takes the pointer off the pane, so the next round starts with nothing hovered.
        mouse_at({-100, -100});
    }
}

TEST_F(PanesInputsPane, RevealedInputIsTakenInOneFrame) {
    page.revealed_input = "v";
    draw(rect);
    // The pane empties the request once it has acted on it, so later frames do not reveal the
    // input again.
    EXPECT_FALSE(page.revealed_input);
}

TEST_F(PanesInputsPane, TypingChangesAndEnterLeavingTheFieldComputes) {
    // The reveal focuses "n"'s value field; typing edits the page's form in
    // place and raises the changed flag; Enter leaves the field and computes.
    draw(rect, std::string("n"));
    // A second frame, without the reveal, lets the requested focus take effect before it is
    // checked.
    draw(rect);
    // ImGui keeps the id of the widget in use here; 0 means that none is.
    ASSERT_NE(ImGui::GetCurrentContext()->ActiveId, 0u);
    EXPECT_FALSE(output.input_changed);
    ImGui::GetIO().AddInputCharacter('7');
    draw(rect);
    EXPECT_EQ(page.form.inputs[2].value, "7");
    EXPECT_TRUE(output.input_changed);
    // Typing only marks the form as changed; computing waits for Enter.
    EXPECT_TRUE(output.actions.empty());
    key_enter(true);
    draw(rect);
    key_enter(false);
    ASSERT_EQ(output.actions.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<ComputeAction>(output.actions[0]));
    // Enter also ended the editing, so no widget is active any more.
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, 0u);
}

TEST_F(PanesInputsPane, RevealScrollsAHiddenEditorIntoView) {
    // Makes 33 editors in one column of a pane 200 high, so the last one starts out of view.
    for (int i = 0; i < 30; ++i) page.form.inputs.push_back(input("x" + std::to_string(i), "kg", "1"));
    const Rect small{20, 20, 620, 220};
    draw(small);
    // An editor scrolled out of view records no region, which is how the test tells hidden from
    // shown.
    EXPECT_FALSE(has_region("input:x29"));
    page.revealed_input = "x29";
    draw(small);
    // The first frame takes the request; the checks below read the second, drawn with the new
    // scroll position.
    draw(small);
    EXPECT_TRUE(has_region("input:x29"));
    EXPECT_GT(bookkeeping.current.scroll_offsets.at("inputs"), 0);
    for (const auto& [name, r] : bookkeeping.current.regions) {
        // The pane's own region is its full rectangle and would fail the one-point margin that the
        // regions inside it must keep.
        if (name == "inputs") continue;
        EXPECT_GE(r.top, small.top + 1) << name;
        EXPECT_LE(r.bottom, small.bottom - 1) << name;
    }
}

TEST_F(PanesInputsPane, FindRowChoosesTheTarget) {
    page.form.is_formula = true;
    draw(rect);
    ASSERT_TRUE(has_region("find"));
    EXPECT_FALSE(output.input_changed);
    // Open the drop-down and pick its second entry.
    mouse_at(centre(region("find")));
    draw(rect);
    mouse_down(true);
    draw(rect);
    mouse_down(false);
    draw(rect);
    const Rect find = region("find");
    const float row = kInteractiveHeight;  // the list's entries
    // One and a half entries below the closed row is the middle of the second entry. The list
    // follows the form's inputs m, v, n, so that entry is v.
    mouse_at({find.left + 20, find.bottom + row * 1.5f});
    draw(rect);
    mouse_down(true);
    draw(rect);
    mouse_down(false);
    draw(rect);
    ASSERT_EQ(page.form.target, std::optional<std::string>("v"));
    EXPECT_TRUE(output.input_changed);
    // The target was chosen during the last frame; this one draws the editors without it.
    draw(rect);
    EXPECT_FALSE(has_region("input:v"));
}

TEST_F(PanesInputsPane, LongDropDownIsABoundedListOpenAtTheChosenEntry) {
    InputField enzyme = input("enzyme", "", "c26");
    enzyme.type = "choice";
    // Choices c0 to c26. The field is required, so no "default" entry is added and c26 is the last
    // of 27.
    for (int i = 0; i < 27; ++i) enzyme.choices.push_back("c" + std::to_string(i));
    page.form.inputs = {enzyme};
    draw(rect);
    const Rect row = region("input:enzyme");
    // Near the right end of the row, to hit the value field and not the label.
    mouse_at({row.right - 40, (row.top + row.bottom) / 2});
    draw(rect);
    mouse_down(true);
    draw(rect);
    mouse_down(false);
    draw(rect);
    draw(rect);
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    // Exactly one pop-up must be open, since back() is read next.
    ASSERT_EQ(g.OpenPopupStack.Size, 1);
    const ImGuiWindow* popup = g.OpenPopupStack.back().Window;
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->DC.ChildWindows.Size, 1);
    const ImGuiWindow* list = popup->DC.ChildWindows[0];
    // 27 entries of 30 points: the list stops at 320 and scrolls with its
    // own thin bar; the pop-up itself never needs the toolkit's.
    EXPECT_LE(popup->Size.y, kPopUpListMaxHeight);
    // Bounded from below too: with entries of 30 and a limit of 320, the height has to be over
    // 260, so a list cut far too short also fails.
    EXPECT_GT(popup->Size.y, kPopUpListMaxHeight - 2 * kInteractiveHeight);
    EXPECT_FALSE(popup->ScrollbarY);
    EXPECT_FALSE(list->ScrollbarY);
    // 27 times 30 is 810, so the entries follow each other with no space between them.
    EXPECT_FLOAT_EQ(list->ContentSize.y, 27 * kInteractiveHeight);
    // Opened at the chosen entry, the last one.
    EXPECT_FLOAT_EQ(list->Scroll.y, list->ScrollMax.y);
    // The pop-up sizes itself to the list and keeps that size.
    const ImVec2 size = popup->Size;
    for (int i = 0; i < 3; ++i) draw(rect);
    EXPECT_FLOAT_EQ(popup->Size.x, size.x);
    EXPECT_FLOAT_EQ(popup->Size.y, size.y);
}

TEST_F(PanesInputsPane, ZeroHeightPaneRecordsNothing) {
    draw(Rect{20, 20, 620, 20});
    // Not even the pane's own "inputs" region is recorded.
    EXPECT_TRUE(bookkeeping.current.regions.empty());
}

TEST_F(PanesInputsPane, NoInputsSaysSo) {
    page.form.inputs.clear();
    draw(rect);
    EXPECT_TRUE(has_region("inputs"));
    // rfind with position 0 can match only at the start, so a result of 0 would mean a name
    // beginning with "input:", an editor's region.
    for (const auto& [name, r] : bookkeeping.current.regions) EXPECT_NE(name.rfind("input:", 0), 0u) << name;
}

}  // namespace
}  // namespace qorvel
