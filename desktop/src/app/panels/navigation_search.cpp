// The navigation's search: the framed field (magnifier, text edit with its
// hint) and the list of ranked hits under it.
#include <algorithm>
#include <cfloat>
#include <string>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "app/layout/card.h"
#include "app/panels/navigation_parts.h"
#include "app/panels/search_keys.h"
#include "theme/text_line.h"
#include "theme/theme_style.h"
#include "ui/key_input.h"

namespace qorvel {

namespace {

// Edits the search text, searches with the result, and lets the keys act on those fresh hits, all
// within one frame. The field and the rows share `search_selection`, a 0-based index, while queued
// choices and region names count from 1. The field has to be drawn before the rows, so that they
// highlight and scroll to the selection the keys have just moved. Choosing a hit only queues an
// action.
constexpr float kHitRowHeight = 46;  // points

// The magnifier in a 16 x 16 space that senses only hovering.
void magnifier(UiContext& context, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    ImGui::Dummy({16 * ppp, 16 * ppp});
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // The lens sits 1.5 points up and left of the middle to leave room for the handle. In the
    // 16-point box its centre is at 6.5, so the circle spans 1.5 to 11.5 and the handle runs from
    // 10.1 to 13.5 on both axes.
    const ImVec2 c{(min.x + max.x) * 0.5f - 1.5f * ppp, (min.y + max.y) * 0.5f - 1.5f * ppp};
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 colour = to_imgui(palette.faint_text);
    draw->AddCircle(c, 5 * ppp, colour, 0, 1.6f * ppp);
    draw->AddLine({c.x + 3.6f * ppp, c.y + 3.6f * ppp}, {c.x + 7 * ppp, c.y + 7 * ppp}, colour, 1.8f * ppp);
}

// Asks about ImGui's last item, so it must be called after the text edit and before another item
// is drawn.
SearchKeys read_search_keys() {
    SearchKeys keys;
    keys.lost_focus = ImGui::IsItemDeactivated();
    // Escape and Enter end the edit in the frame they are pressed, so the
    // field counts as focused in its last frame of editing too.
    keys.focused = ImGui::IsItemActive() || keys.lost_focus;
    keys.down = key_pressed(named_key(ImGuiKey_DownArrow));
    keys.up = key_pressed(named_key(ImGuiKey_UpArrow));
    keys.escape = key_pressed(named_key(ImGuiKey_Escape));
    keys.enter = enter_pressed();
    return keys;
}

}  // namespace

bool touches(const Rect& rect, const Rect& clip) {
    return rect.left <= clip.right && rect.right >= clip.left && rect.top <= clip.bottom && rect.bottom >= clip.top;
}

std::vector<CapabilityHit> draw_search_field(App& app, UiContext& context, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    const TextFont body = text_style_font(TextStyle::body);
    ImGui::PushFont(context.fonts().font(body.family, body.size));
    const ImVec2 margin{10 * ppp, 2 * ppp};
    const ImVec2 edit_padding{2 * ppp, 6 * ppp};
    // The taller of magnifier and edit sets the row: at one pixel per point, a 14-pixel font gives
    // max(16, 14 + 12) = 26.
    const float row_height = std::max(16 * ppp, ImGui::GetFontSize() + edit_padding.y * 2);
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + std::max(ImGui::GetContentRegionAvail().x, 1.0f), min.y + row_height + margin.y * 2};

    // The frame: fill, a 1-point border, corner radius 10, no shadow.
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, to_imgui(palette.field), 10 * ppp);
    // The stroke is centred on its path, so insetting by half a point keeps the 1-point border
    // inside the filled frame.
    draw->AddRect({min.x + 0.5f * ppp, min.y + 0.5f * ppp}, {max.x - 0.5f * ppp, max.y - 0.5f * ppp},
                  to_imgui(palette.border), 10 * ppp, 0, ppp);

    // The row inside: magnifier, then the edit filling the rest.
    ImGui::SetCursorScreenPos({min.x + margin.x, min.y + margin.y + (row_height - 16 * ppp) * 0.5f});
    magnifier(context, palette);
    ImGui::SameLine();
    // Keeps the x that SameLine found after the magnifier, but returns to the row's top, since the
    // magnifier was moved down to be centred.
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, min.y + margin.y});
    ImGui::SetNextItemWidth(std::max(max.x - margin.x - ImGui::GetCursorScreenPos().x, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, edit_padding);
    // SetKeyboardFocusHere applies to the next item, so it stands directly before the edit.
    // Clearing the flag makes one request take the focus once, not in every frame.
    if (app.focus_search) {
        ImGui::SetKeyboardFocusHere();
        app.focus_search = false;
    }
    const bool changed = ImGui::InputTextWithHint("##search", "Search this model   Ctrl+K", &app.search_text);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    ImGui::PopFont();
    const SearchKeys keys = read_search_keys();

    // The whole frame is the region "search_box"; the cursor goes below it.
    ImGui::SetCursorScreenPos(min);
    ImGui::Dummy({max.x - min.x, max.y - min.y});
    app.frame_bookkeeping.current.record_region("search_box", to_points(context, min, max),
                                                clip_rect_points(context));

    // New text means a new ranking, so the highlight returns to the first hit. This comes before
    // the keys are handled; otherwise a key in the same frame would act on an index from the old
    // list.
    if (changed) app.search_selection = 0;
    std::vector<CapabilityHit> hits = search_capabilities(app.search_text, kSearchLimit);
    handle_search_keys(keys, hits.size(), app.search_selection, app.queued_actions);
    return hits;
}

void draw_search_hits(App& app, UiContext& context, const Palette& palette, const std::vector<CapabilityHit>& hits) {
    const float ppp = context.pixels_per_point();
    // The arrows are read again here because the field's key state is not passed on. By now they
    // have already moved the selection.
    const bool arrow_pressed = key_pressed(named_key(ImGuiKey_DownArrow)) || key_pressed(named_key(ImGuiKey_UpArrow));
    const Rect clip = clip_rect_points(context);
    std::optional<std::size_t> clicked;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const CapabilityHit& hit = hits[i];
        const std::size_t n = i + 1;
        const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
        // Every row's button is named "hit"; the pushed index gives each its own ImGui identity.
        ImGui::PushID(static_cast<int>(i));
        const bool pressed = ImGui::InvisibleButton("hit", {width, kHitRowHeight * ppp});
        ImGui::PopID();
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        const bool hovered = ImGui::IsItemHovered();
        const bool selected = i == app.search_selection;
        app.frame_bookkeeping.current.record_region("result:" + std::to_string(n), to_points(context, min, max), clip);
        // Rows scrolled out of sight skip only the painting. Their button and region are still
        // made, so the scroll height and the recorded results stay complete.
        if (ImGui::IsItemVisible()) {
            ImDrawList* draw = ImGui::GetWindowDrawList();
            if (selected) {
                draw->AddRectFilled(min, max, to_imgui(palette.accent_soft), 8 * ppp);
            } else if (hovered) {
                draw->AddRectFilled(min, max, to_imgui(palette.hover), 8 * ppp);
            }
            // In points, with 10 left free on each side: a row 600 pixels wide at 2 pixels per
            // point gives 300 - 20 = 280.
            const float limit = width / ppp - 20;
            paint_line(context, {min.x + 10 * ppp, min.y + 6 * ppp}, hit.name, 14,
                       selected ? palette.accent : palette.text, limit, false);
            paint_line(context, {min.x + 10 * ppp, min.y + 26 * ppp}, hit.model_name + " \xC2\xB7 " + hit.topic, 12,
                       palette.faint_text, limit, false);
        }
        if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        // Keep the highlighted row in sight while the arrows move it.
        if (selected && hits.size() > 1 && arrow_pressed) {
            ImGui::ScrollToRect(ImGui::GetCurrentWindow(), ImRect(min, max), ImGuiScrollFlags_KeepVisibleEdgeY);
        }
        if (pressed) clicked = n;
    }
    if (clicked) app.queued_actions.emplace_back(ChooseAction{*clicked});
}

}  // namespace qorvel
