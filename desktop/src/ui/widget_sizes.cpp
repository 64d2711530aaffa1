// Least heights of toolkit widgets and the drop-down lists' height limit.
#include "ui/widget_sizes.h"

#include <algorithm>
#include <cfloat>

namespace qorvel {

float interactive_padding_y(float font_pixels, float padding_pixels, float ppp) {
    return std::max(padding_pixels, (kInteractiveHeight * ppp - font_pixels) * 0.5f);
}

void push_interactive_padding(float ppp) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {padding.x, interactive_padding_y(ImGui::GetFontSize(), padding.y, ppp)});
}

bool begin_drop_down(const char* id, const char* shown, float ppp) {
    // The combo keeps its own least width (the field's) on top of this.
    ImGui::SetNextWindowSizeConstraints({0, 0}, {FLT_MAX, kDropDownMaxHeight * ppp});
    return ImGui::BeginCombo(id, shown);
}

}  // namespace qorvel
