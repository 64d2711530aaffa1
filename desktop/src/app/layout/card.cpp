// Cards: the rounded, bordered panes of capability pages and of the model page.
#include "app/layout/card.h"

#include <imgui_internal.h>

#include <string>

namespace qorvel {

// Paints a card into the current window and opens a transparent child window over it for the
// contents, with helpers that turn ImGui's pixel rectangles into points. end_card must follow
// begin_card even when that returned false, since ImGui requires EndChild after every BeginChild.
Rect to_points(const UiContext& context, ImVec2 min, ImVec2 max) {
    const float ppp = context.pixels_per_point();
    return {min.x / ppp, min.y / ppp, max.x / ppp, max.y / ppp};
}

Rect clip_rect_points(const UiContext& context) {
    const ImRect clip = ImGui::GetCurrentWindow()->ClipRect;
    return to_points(context, clip.Min, clip.Max);
}

bool begin_card(UiContext& context, const Palette& palette, std::string_view id, const Rect& rect) {
    const float ppp = context.pixels_per_point();
    const ImVec2 min{rect.left * ppp, rect.top * ppp};
    const ImVec2 max{rect.right * ppp, rect.bottom * ppp};
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, to_imgui(palette.surface), 14 * ppp);
    // The line is centred on its path, so the path is moved in by half the one-point width to keep
    // the stroke inside the card.
    draw->AddRect({min.x + 0.5f * ppp, min.y + 0.5f * ppp}, {max.x - 0.5f * ppp, max.y - 0.5f * ppp},
                  to_imgui(palette.border), 14 * ppp, 0, ppp);
    // The child area covers the card less 1 point (its clip), padded to the
    // contents' inset.
    ImGui::SetCursorScreenPos({min.x + ppp, min.y + ppp});
    // With the 1 point the child is already moved in, 17 and 13 make the full insets of 18 and 14.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {17 * ppp, 13 * ppp});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
    // ImGui takes a child size of zero as "use the remaining space", so a tiny card is held at 1
    // pixel.
    const ImVec2 size{std::max(max.x - min.x - 2 * ppp, 1.0f), std::max(max.y - min.y - 2 * ppp, 1.0f)};
    const bool visible = ImGui::BeginChild(std::string(id).c_str(), size, false,
                                           ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar |
                                               ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings);
    // BeginChild has already used both styles; popping them here keeps them from child windows
    // opened inside the card.
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    return visible;
}

void end_card() { ImGui::EndChild(); }

}  // namespace qorvel
