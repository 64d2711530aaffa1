// The ask box at the bottom of the window: a card holding the question's
// multi-line edit and the Ask button, and a hint row under it. The frame
// takes Enter and the history keys while the box has focus; the box sets
// `send` for its button and edits `question_text` and `history_cursor`.
#include <algorithm>
#include <string>

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "app/panels/ask_box_hint.h"
#include "app/layout/card.h"
#include "app/layout/content_frame.h"
#include "app/panel_contents.h"
#include "app/layout/row_layout.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"
#include "theme/buttons.h"
#include "theme/hover_box.h"
#include "theme/busy_spinner.h"
#include "theme/text_line.h"

namespace qorvel {

namespace {

constexpr float kCardWidth = 1040;
constexpr float kButtonWidth = 96;
constexpr float kButtonHeight = 42;
constexpr float kColumnGap = 12;
constexpr float kEditMaxHeight = 132;
constexpr float kQuestionSize = 15.5f;
constexpr float kHintRowSize = 12;

ImGuiID composer_seed() { return ImHashStr("composer"); }

// The edit keeps its own copy of the text while it is active; when the
// frame changed `question_text` behind it (history keys, a question sent),
// the callback loads the new text into the edit.
struct EditSync {
    const std::string* text = nullptr;
    bool reload = false;
    bool reloaded = false;
};

int edit_callback(ImGuiInputTextCallbackData* data) {
    auto* sync = static_cast<EditSync*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
        // Only Shift+Enter breaks the line; plain Enter asks.
        return data->EventChar == '\n' && !ImGui::GetIO().KeyShift ? 1 : 0;
    }
    if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways && sync->reload) {
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, sync->text->data(), sync->text->data() + sync->text->size());
        data->CursorPos = data->SelectionStart = data->SelectionEnd = data->BufTextLen;
        sync->reload = false;
        sync->reloaded = true;
    }
    return 0;
}

// What the edit held after the last frame, to notice changes made by others.
std::string& text_seen_by_edit() {
    static std::string seen;
    return seen;
}

// While the box waits for the focus it was asked to take and no other
// field has it, typed characters are kept instead of being dropped; once
// the box has the focus they are added to its text (the edit reloads it,
// with the cursor at the end).
void keep_typing_for_focus(App& app) {
    ImGuiIO& io = ImGui::GetIO();
    const ImGuiID active = ImGui::GetActiveID();
    const bool box_active = active == ask_box_id();
    // Any text field active now takes the characters itself (one drawn
    // earlier in the frame already has them).
    const bool other_field = active != 0 && !box_active && active == GImGui->InputTextState.ID;
    const bool waiting = app.focus_ask && !box_active && !other_field;
    if (waiting || !app.typed_before_focus.empty()) {
        for (ImWchar c : io.InputQueueCharacters) {
            if (c >= 0x20 && c != 0x7F) qo::utf8::append(app.typed_before_focus, c);
        }
        io.InputQueueCharacters.resize(0);
    }
    if (box_active && !app.typed_before_focus.empty()) {
        app.question_text += app.typed_before_focus;
        app.typed_before_focus.clear();
    }
}

void draw_edit(App& app, UiContext& context, const Palette& palette, const AskPanelInput& input, float width) {
    const float ppp = context.pixels_per_point();
    ImFont* font = font_of(context, FontFamily::proportional, kQuestionSize);
    ImGui::PushFont(font);
    const float line = ImGui::GetTextLineHeight();
    const auto lines = static_cast<float>(std::count(app.question_text.begin(), app.question_text.end(), '\n') + 1);
    const float rows = std::max(lines, input.narrow ? 1.0f : 2.0f);
    const float height = std::min(rows * line + 8 * ppp, kEditMaxHeight * ppp);

    keep_typing_for_focus(app);
    EditSync sync;
    sync.text = &app.question_text;
    sync.reload = app.question_text != text_seen_by_edit();
    const bool focus_requested = app.focus_ask;
    if (focus_requested) ImGui::SetKeyboardFocusHere();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 4 * ppp});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(palette.text));
    ImGui::PushOverrideID(composer_seed());
    const bool changed = ImGui::InputTextMultiline(
        "##question", &app.question_text, {width, height},
        ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackAlways, edit_callback, &sync);
    ImGui::PopID();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
    // A clipped edit cannot take the focus: the request waits for a frame
    // that shows the box.
    if (focus_requested && (ImGui::IsItemActive() || ImGui::IsItemVisible())) app.focus_ask = false;
    // An inactive edit shows the text as given; nothing to reload then.
    if (!ImGui::IsItemActive()) sync.reloaded = sync.reload;
    if (changed && !sync.reloaded) app.history_cursor.reset();
    text_seen_by_edit() = app.question_text;

    if (app.question_text.empty()) {
        // A hint longer than the column ends in "…" rather than under the button.
        const std::string hint =
            fit_text_line(*font, font->FontSize, ask_box_hint(input.hint, width / ppp, input.narrow), width);
        ImGui::GetWindowDrawList()->AddText(font, font->FontSize, {at.x, at.y + 4 * ppp}, to_imgui(palette.faint_text),
                                            hint.data(), hint.data() + hint.size());
    }
    ImGui::PopFont();
}

}  // namespace

ImGuiID ask_box_id() { return ImHashStr("##question", 0, composer_seed()); }

void draw_ask_panel_contents(App& app, UiContext& context, const Palette& palette, const AskPanelInput& input,
                             RegionPairs& regions, bool& send) {
    const float ppp = context.pixels_per_point();
    const float available = ImGui::GetContentRegionAvail().x / ppp;
    const float card_width = std::min(available, kCardWidth);
    const float indent = std::max((available - card_width) / 2, 0.0f);
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x + indent * ppp, ImGui::GetCursorScreenPos().y});

    FrameLook look;
    look.left = 16;
    look.right = 10;
    look.top = 10;
    look.bottom = 10;
    look.radius = 16;
    look.fill = palette.surface;
    look.stroke = input.had_focus ? at_percent(palette.accent, 80) : palette.border;
    look.stroke_width = input.had_focus ? 1.5f : 1.0f;
    look.shadow = true;
    look.shadow_look = {4, 16, Rgba{0, 0, 0, static_cast<std::uint8_t>(palette.dark ? 90 : 18)}};
    const float left = ImGui::GetCursorScreenPos().x;
    Rect card;
    {
        ContentFrame frame(context, look, card_width);
        const float row = ImGui::GetContentRegionAvail().x / ppp;
        const float column = std::max(row - kButtonWidth - kColumnGap, 20.0f);
        const ImVec2 row_top = ImGui::GetCursorScreenPos();
        draw_edit(app, context, palette, input, column * ppp);
        const float edit_height = ImGui::GetItemRectSize().y;

        // The button at the row's right end, centred on the edit.
        const float button_top = row_top.y + std::max((edit_height - kButtonHeight * ppp) / 2, 0.0f);
        ImGui::SetCursorScreenPos({row_top.x + (row - kButtonWidth) * ppp, button_top});
        const bool enabled = !qo::unicode::trim_white_space(app.question_text).empty();
        const ButtonResult button = primary_button(context, palette, app.reading_question ? "Reading" : "Ask",
                                                   kButtonWidth, kButtonHeight, enabled);
        if (button.hovered) show_hover_box(context, "Enter", button.min, button.max);
        if (button.clicked) send = true;
        regions.emplace_back("ask_button", to_points(context, button.min, button.max));
        ImGui::SetCursorScreenPos({row_top.x, std::max(row_top.y + edit_height, button.max.y)});
        ImGui::Dummy({0, 0});
        card = frame.close();
    }
    regions.emplace_back("ask_box", card);

    if (input.narrow && !app.reading_question) return;
    ImGui::SetCursorScreenPos({left + 6 * ppp, card.bottom * ppp + 4 * ppp});
    if (app.reading_question) {
        busy_spinner(context, palette.muted);
        ImGui::SameLine();
        label(context, FontFamily::proportional, kHintRowSize, palette.muted, "Reading the question");
    } else {
        label(context, FontFamily::proportional, kHintRowSize, palette.faint_text,
                   "Enter to ask  \xC2\xB7  Shift+Enter for a new line  \xC2\xB7  \xE2\x86\x91 \xE2\x86\x93 earlier "
                   "questions  \xC2\xB7  Ctrl+K search");
    }
}

}  // namespace qorvel
