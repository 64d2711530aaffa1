// Least heights of interactive widgets and the pop-up lists' height limit.
#include "ui/widget_sizes.h"

#include <algorithm>

namespace qorvel {

float interactive_padding_y(float font_pixels, float padding_pixels, float ppp) {
    // Half the missing height goes above the text and half below: at ppp 2 a 26-pixel font gets
    // (60 - 26) / 2 = 17 pixels. Text taller than the least height gives a negative value, and the
    // style's padding wins.
    return std::max(padding_pixels, (kInteractiveHeight * ppp - font_pixels) * 0.5f);
}

float interactive_height(float height_pixels, float ppp) { return std::max(height_pixels, kInteractiveHeight * ppp); }

void push_interactive_padding(float ppp) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {padding.x, interactive_padding_y(ImGui::GetFontSize(), padding.y, ppp)});
}

float pop_up_list_height(float content_pixels, float ppp) {
    return std::clamp(content_pixels, 0.0f, kPopUpListMaxHeight * ppp);
}

}  // namespace qorvel
