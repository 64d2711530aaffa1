// The side panel's slide in and out, its width and its resize handle.
#include "ui/side_panel.h"

#include <algorithm>

#include "ui/toolkit_memory.h"

namespace qorvel {

// Moves in a straight line by seconds / duration and stops at the end: with 1/60 s of a 1/12 s
// slide the step is 0.2, so 0.5 becomes 0.7 when expanding and 0.3 when hiding.
float advance_slide(float progress, bool expanded, float seconds, float duration) {
    const float target = expanded ? 1.0f : 0.0f;
    // The negated tests also catch NaN; a duration of zero jumps to the end instead of dividing by
    // it.
    if (!(duration > 0) || !(seconds >= 0)) return target;
    const float step = seconds / duration;
    return expanded ? std::min(progress + step, target) : std::max(progress - step, target);
}

float side_panel_slide(UiContext& context, ImGuiID id, bool expanded) {
    auto& slides = toolkit_memory().slides;
    auto found = slides.find(id);
    if (found == slides.end()) {
        found = slides.emplace(id, SlideMemory{expanded ? 1.0f : 0.0f, 0}).first;
        return found->second.progress;
    }
    const float duration = context.animations_off() ? 0.0f : kSlideSeconds;
    float& progress = found->second.progress;
    progress = advance_slide(progress, expanded, ImGui::GetIO().DeltaTime, duration);
    // Stops asking once the clamp lands exactly on 0 or 1, so a settled panel lets the frame loop
    // sleep.
    if (progress > 0 && progress < 1) context.request_repaint();
    return progress;
}

std::optional<float> side_panel_width(ImGuiID id) {
    const auto& slides = toolkit_memory().slides;
    const auto found = slides.find(id);
    if (found == slides.end() || !(found->second.width > 0)) return std::nullopt;
    return found->second.width;
}

// Creates the entry if needed, with progress 0; side_panel_slide would then move an expanded panel
// in from hidden.
void set_side_panel_width(ImGuiID id, float width) { toolkit_memory().slides[id].width = width; }

float resize_handle(UiContext& context, const Rect& rect, float width, float least, float most) {
    const float ppp = context.pixels_per_point();
    constexpr float kGrip = 6;  // points each side of the edge that take the drag
    const ImVec2 saved = ImGui::GetCursorPos();
    ImGui::SetCursorScreenPos({(rect.right - kGrip) * ppp, rect.top * ppp});
    // ImGui asserts on a button of zero size, hence the least height of one pixel.
    ImGui::InvisibleButton("##resize", {kGrip * ppp, std::max(rect.height() * ppp, 1.0f)});
    if (ImGui::IsItemHovered() || ImGui::IsItemActive()) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    float result = width;
    if (ImGui::IsItemActive()) result = ImGui::GetIO().MousePos.x / ppp - rect.left;
    ImGui::SetCursorPos(saved);
    // Clamped without a drag too, so a width outside changed limits is pulled back; least must not
    // exceed most.
    return std::clamp(result, least, most);
}

}  // namespace qorvel
