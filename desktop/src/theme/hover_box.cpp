// Hover texts: padded, at the body size, kept inside the window.
#include "theme/hover_box.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace qorvel {

ImVec2 hover_box_position(ImVec2 box, ImVec2 item_min, ImVec2 item_max, ImVec2 pointer, ImVec2 screen, float gap,
                          float margin) {
    float x = pointer.x;
    float y = item_max.y + gap;
    if (y + box.y > screen.y - margin) {
        const float above = item_min.y - gap - box.y;
        // Above when it fits there; otherwise the side with more room.
        if (above >= margin || item_min.y > screen.y - item_max.y) y = above;
    }
    // Right and bottom first, so a box larger than the screen keeps its
    // top-left corner visible.
    x = std::max(std::min(x, screen.x - margin - box.x), margin);
    y = std::max(std::min(y, screen.y - margin - box.y), margin);
    return {x, y};
}

void show_hover_box(UiContext& context, std::string_view text, ImVec2 item_min, ImVec2 item_max) {
    if (text.empty()) return;
    const float ppp = context.pixels_per_point();
    ImFont* font = context.fonts().font(FontFamily::proportional, kHoverTextSize);
    if (!font) return;
    const float size = font->FontSize;  // as TextUnformatted will draw it
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const float wrap = kHoverMostWidth * ppp;
    const ImVec2 text_size = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    const ImVec2 padding{kHoverPaddingX * ppp, kHoverPaddingY * ppp};
    const float border = ImGui::GetStyle().PopupBorderSize;
    const ImVec2 box{std::ceil(text_size.x) + 2 * (padding.x + border), std::ceil(text_size.y) + 2 * (padding.y + border)};
    const ImVec2 at = hover_box_position(box, item_min, item_max, ImGui::GetIO().MousePos, ImGui::GetIO().DisplaySize,
                                         kHoverGap * ppp, kHoverScreenMargin * ppp);
    ImGui::SetNextWindowPos(at, ImGuiCond_Always);
    ImGui::SetNextWindowSize(box, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {padding.x + border, padding.y + border});
    ImGui::BeginTooltip();
    // The toolkit hides a box in the frame it reappears: the next frame shows it.
    if (ImGui::GetCurrentWindow()->Hidden) context.request_repaint();
    ImGui::PushFont(font);
    ImGui::PushTextWrapPos(ImGui::GetCursorPos().x + wrap);
    ImGui::TextUnformatted(begin, end);
    ImGui::PopTextWrapPos();
    ImGui::PopFont();
    ImGui::EndTooltip();
    ImGui::PopStyleVar();
}

void item_hover_text(UiContext& context, std::string_view text) {
    if (!ImGui::IsItemHovered()) return;
    show_hover_box(context, text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

}  // namespace qorvel
