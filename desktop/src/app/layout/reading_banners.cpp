// Drawing the banners a read question leaves above the page.
#include "app/layout/reading_banners.h"

#include <algorithm>

#include <imgui_internal.h>

#include "app/layout/card.h"
#include "app/layout/reading_text.h"
#include "app/layout/row_layout.h"
#include "theme/buttons.h"
#include "ui/pop_up_list.h"
#include "ui/widget_sizes.h"

namespace qorvel {

namespace {

constexpr float kSmall = 12.5f;
constexpr float kBody = 14.5f;
constexpr float kPillText = 13;
constexpr float kMenuWidth = 520;  // points, the most the readings menu takes

// Reads the current frame padding, so it has to be called under the same pushed padding as the
// button it measures; otherwise the row would break at the wrong place.
float pill_width(UiContext& context, std::string_view text) {
    return label_width(context, FontFamily::proportional, kPillText, text) + 2 * ImGui::GetStyle().FramePadding.x;
}

void wrapped(UiContext& context, float size, Rgba colour, std::string_view text,
             FontFamily family = FontFamily::proportional) {
    ImGui::PushFont(context.fonts().font(family, size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(colour));
    // A wrap position of 0 wraps at the right edge of the content region, which an enclosing
    // ContentFrame has narrowed.
    ImGui::PushTextWrapPos(0);
    // The end pointer is passed because a string_view need not end in a null character.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

// A label as an item of a wrapping row; a label wider than the row wraps.
void row_label(UiContext& context, WrapRow& row, FontFamily family, float size, Rgba colour, std::string_view text) {
    const float width = label_width(context, family, size, text);
    row.next(width);
    // Lowers the text by the frame padding so that it lines up with the buttons in the same row.
    ImGui::AlignTextToFramePadding();
    // The room is measured after row.next has placed the item, so it is the space left at the
    // label's final position.
    if (width > ImGui::GetContentRegionAvail().x) {
        wrapped(context, size, colour, text, family);
    } else {
        label(context, family, size, colour, text);
    }
}

// Model and key must both match, since the same key may occur in two models. A view without a
// capability page matches nothing.
bool shows_capability(const View& view, const CapabilityHit& hit) {
    const CapabilityPage* page = capability_page(view);
    return page != nullptr && page_model_id(*page) == hit.model && page->key == hit.key;
}

void readings_menu(UiContext& context, const Palette& palette, const std::vector<std::string>& labels,
                   FrameRecord& record, std::vector<Action>& actions) {
    const float ppp = context.pixels_per_point();
    const std::string text = readings_menu_text(labels.size());
    // Taken at this level of the ID stack and then used for the open test, for opening and for
    // drawing, so all three refer to the same popup.
    const ImGuiID popup = ImGui::GetID("readings_menu");
    const bool open = ImGui::IsPopupOpen(popup, 0);
    ImGui::PushFont(context.fonts().font(FontFamily::proportional, kPillText));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(palette.accent));
    // The button stays filled while its menu is open and is transparent otherwise.
    ImGui::PushStyleColor(ImGuiCol_Button, open ? to_imgui_vec(palette.accent_soft) : ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, to_imgui_vec(palette.accent_soft));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, to_imgui_vec(palette.accent_soft));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    // ImGui does not show the part after ##, but it does count towards the button's ID.
    const bool clicked = ImGui::Button((text + "##readings_menu").c_str(), {0, kInteractiveHeight * ppp});
    // The button's style is taken off before the popup is drawn, so the entries do not inherit the
    // accent text or the missing border.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(4);
    ImGui::PopFont();
    // Read right after the button, because these calls report on the last item drawn; the menu is
    // placed from them further down.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    record.record_region("readings_menu", to_points(context, min, max), clip_rect_points(context));
    if (clicked) ImGui::OpenPopupEx(popup);
    ImGui::SetNextWindowPos({min.x, max.y + 4 * ppp});
    if (begin_pop_up_list(popup, kMenuWidth * ppp, ppp)) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Labels can repeat, so the index keeps the entries' IDs apart.
            ImGui::PushID(static_cast<int>(i));
            if (outline_button(context, palette.border, palette.text, labels[i]).clicked) {
                // Entries are counted from 1: a click on the second label queues position 2.
                actions.push_back(reading_action(i + 1));
                ImGui::CloseCurrentPopup();
            }
            ImGui::PopID();
        }
        end_pop_up_list(ppp);
    }
}

}  // namespace

// Reports clicks through the returned value and leaves it to the caller to act on them. A close
// and a chosen capability are independent fields, both unset when nothing was clicked.
NoticeResponse unread_notice_body(UiContext& context, const Palette& palette, std::string_view question,
                                  const QuestionNotice& notice, const View& view, FrameRecord& record) {
    const float ppp = context.pixels_per_point();
    NoticeResponse response;
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::bold, 15, palette.bad, "This question was not read");
    if (close_cross(context, palette.muted)) response.close = true;
    cut_label(context, FontFamily::math_it, kBody, palette.muted, question, ImGui::GetContentRegionAvail().x);
    wrapped(context, kBody, palette.text, notice.message);
    // Without hits the notice ends at its message. Leaving here, before the padding is pushed,
    // keeps the style stack balanced.
    if (notice.hits.empty()) return response;

    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y + 2 * ppp});
    const Rect clip = clip_rect_points(context);
    // Pushed before the first width is measured, and held until the last chip is drawn, so
    // pill_width and the chips use the same padding.
    push_interactive_padding(ppp);
    WrapRow row;
    row_label(context, row, FontFamily::proportional, kSmall, palette.muted, "Closest capabilities:");
    for (std::size_t i = 0; i < notice.hits.size(); ++i) {
        const CapabilityHit& hit = notice.hits[i];
        row.next(pill_width(context, hit.name));
        ImGui::PushID(static_cast<int>(i));
        // The last argument is true for the capability already on the page, so its chip can be
        // told from the rest.
        const ButtonResult button = chip_button(context, palette, hit.name, shows_capability(view, hit));
        ImGui::PopID();
        record.record_region("closest:" + std::to_string(i + 1), to_points(context, button.min, button.max), clip);
        // The same 1-based number as in the region name: a click on "closest:2" gives 2.
        if (button.clicked) response.chosen = i + 1;
    }
    ImGui::PopStyleVar();
    wrapped(context, 12, palette.faint_text,
            "The first one is open below with its worked example: edit the inputs, the answer follows.");
    return response;
}

// Both forms of the row queue the same action for the same label, because the position is the
// index in labels plus one either way.
void other_readings_row(UiContext& context, const Palette& palette, const std::vector<std::string>& labels,
                        float width, float room, FrameRecord& record, std::vector<Action>& actions) {
    // The row's label lines up with the middle of its 30-point buttons.
    push_interactive_padding(context.pixels_per_point());
    WrapRow row;
    row_label(context, row, FontFamily::proportional, kSmall, palette.faint_text, "Other readings");
    // A tie keeps the buttons: a width of 300 in a room of 300 stays a row, in a room of 299 it
    // becomes the menu.
    if (readings_as_menu(room, width)) {
        row.next(label_width(context, FontFamily::proportional, kPillText, readings_menu_text(labels.size())) +
                 2 * ImGui::GetStyle().FramePadding.x);
        readings_menu(context, palette, labels, record, actions);
    } else {
        const Rect clip = clip_rect_points(context);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // The width goes to the row before the chip is drawn, so that a chip that does not fit
            // can move to the next line whole.
            row.next(pill_width(context, labels[i]));
            ImGui::PushID(static_cast<int>(i));
            const ButtonResult button = chip_button(context, palette, labels[i], false);
            ImGui::PopID();
            record.record_region("reading:" + std::to_string(i + 1), to_points(context, button.min, button.max), clip);
            if (button.clicked) actions.push_back(reading_action(i + 1));
        }
    }
    ImGui::PopStyleVar();
}

void reading_banner_body(UiContext& context, const Palette& palette, std::string_view question,
                         const ReadingRead& reading, bool own_match, const CapabilityPage& page, FrameRecord& record,
                         std::vector<Action>& actions) {
    const float ppp = context.pixels_per_point();
    // Tightens only the vertical spacing to 4 points for the whole banner; the horizontal one is
    // kept. The matching pop is the last statement, so a return added in between would leave the
    // style stack unbalanced.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 4 * ppp});

    // Question row.
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::proportional, kSmall, palette.faint_text, "Your question");
    ImGui::SameLine();
    // Keeps 34 points free for the closing cross on the same line, but gives the question at least
    // 40: with 60 points available the difference would be 26, so 40 is used.
    const float area = std::max(ImGui::GetContentRegionAvail().x - 34 * ppp, 40 * ppp);
    ImGui::AlignTextToFramePadding();
    cut_label(context, FontFamily::math_it, kBody, palette.text, question, area);
    hover_text(context, question);
    if (close_cross(context, palette.muted)) actions.emplace_back(std::in_place_type<CloseReadingAction>);

    // Status row.
    {
        WrapRow row;
        row_label(context, row, FontFamily::proportional, kSmall, palette.faint_text, status_lead(own_match, reading));
        row_label(context, row, FontFamily::bold, kBody, palette.accent, page.title);
        // Inputs were read for the reading's own capability, so they are listed only there. An
        // alternative is marked as the user's choice instead, and an empty inputs text adds no
        // label.
        if (!own_match) {
            row_label(context, row, FontFamily::proportional, kSmall, palette.muted, "(your choice)");
        } else if (const std::string with = read_inputs_text(reading.inputs); !with.empty()) {
            row_label(context, row, FontFamily::proportional, kSmall, palette.muted, with);
        }
    }
    if (show_reading_message(own_match, reading, page.answer)) wrapped(context, kBody, palette.bad, reading.message);

    // Other readings.
    const std::string_view model = page_model_id(page);
    // The pointers refer into reading, which has to stay unchanged while they are in use. Labels
    // are built in the same order, since a click reports only a position in this list.
    const std::vector<const CapabilityHit*> others = other_readings_of(reading, model, page.key);
    if (!others.empty()) {
        std::vector<std::string> labels;
        labels.reserve(others.size());
        for (const CapabilityHit* hit : others) labels.push_back(reading_label(*hit, model));
        // Holds back 120 points because the lead label shares the row while readings_width counts
        // the buttons alone: a banner 520 points wide leaves a room of 400.
        const float room = ImGui::GetContentRegionAvail().x / ppp - 120;
        other_readings_row(context, palette, labels, readings_width(labels), room, record, actions);
    }
    ImGui::PopStyleVar();
}

}  // namespace qorvel
