// Drop-downs and menus bounded to 320 points, with thin floating scroll bars.
#include "ui/pop_up_list.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "ui/floating_scroll_bar.h"
#include "ui/widget_sizes.h"

namespace qorvel {

namespace {

constexpr float kMenuPadding = 8;  // points, around a menu's items

float widest_text(const std::vector<DropDownEntry>& entries) {
    float widest = 0;
    for (const DropDownEntry& entry : entries) {
        widest = std::max(widest, ImGui::CalcTextSize(entry.text.c_str(), nullptr, true).x);
    }
    return widest;
}

// The entries as rows `row` pixels tall across the list, their text `inset`
// from the left; returns the position clicked.
std::optional<std::size_t> list_entries(const std::vector<DropDownEntry>& entries, float inset, float row) {
    std::optional<std::size_t> chosen;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2 * inset, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, {0, 0.5f});
    const float width = std::max(ImGui::GetContentRegionAvail().x - 2 * inset, 1.0f);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        ImGui::SetCursorPosX(inset);
        if (ImGui::Selectable(entries[i].text.c_str(), entries[i].selected, 0, {width, row})) chosen = i;
        if (entries[i].selected && ImGui::IsWindowAppearing()) ImGui::SetScrollHereY(0.5f);
        ImGui::PopID();
    }
    ImGui::PopStyleVar(2);
    return chosen;
}

}  // namespace

std::optional<std::size_t> drop_down(const char* id, const char* shown, const std::vector<DropDownEntry>& entries,
                                     float ppp) {
    const float frame_width = ImGui::CalcItemWidth();
    ImGui::SetNextWindowSizeConstraints({0, 0}, {FLT_MAX, kPopUpListMaxHeight * ppp});
    if (!ImGui::BeginCombo(id, shown)) return std::nullopt;

    // The list fills the pop-up between its clip edges (half its padding in
    // from each side), so each entry's text lines up with the closed text.
    ImGuiWindow* popup = ImGui::GetCurrentWindow();
    const float inset = popup->WindowPadding.x * 0.5f;
    const float row = kInteractiveHeight * ppp;
    const float whole = row * static_cast<float>(entries.size());
    const float room = pop_up_list_height(whole + 2 * popup->WindowPadding.y, ppp) - 2 * popup->WindowPadding.y;
    const float height = std::max(std::min(whole, room), 1.0f);
    const float bar_room = whole > height ? kScrollBarReserved * ppp : 0;
    const float width = std::max(frame_width - 2 * inset, widest_text(entries) + 2 * inset + bar_room);

    ImGui::SetCursorScreenPos({popup->Pos.x + inset, ImGui::GetCursorScreenPos().y});
    std::optional<std::size_t> chosen;
    if (ImGui::BeginChild("##list", {width, height}, false, kFloatingScrollFlags | ImGuiWindowFlags_NavFlattened)) {
        begin_floating_scroll_bar(ppp);
        chosen = list_entries(entries, inset, row);
        end_floating_scroll_bar(ppp);
    }
    ImGui::EndChild();
    // The pop-up sizes itself to its padded content: count the list from
    // the padding's edge, not from where it reaches into it.
    popup->DC.CursorMaxPos.x -= inset;
    if (chosen) ImGui::CloseCurrentPopup();
    ImGui::EndCombo();
    return chosen;
}

bool begin_pop_up_list(ImGuiID popup, float max_width, float ppp) {
    ImGui::SetNextWindowSizeConstraints({0, 0}, {max_width, kPopUpListMaxHeight * ppp});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kMenuPadding * ppp, kMenuPadding * ppp});
    const bool open = ImGui::BeginPopupEx(popup, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar |
                                                     ImGuiWindowFlags_NoSavedSettings | kFloatingScrollFlags);
    ImGui::PopStyleVar();
    if (open) begin_floating_scroll_bar(ppp);
    return open;
}

void end_pop_up_list(float ppp) {
    end_floating_scroll_bar(ppp);
    ImGui::EndPopup();
}

}  // namespace qorvel
