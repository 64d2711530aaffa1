#include "theme/busy_spinner.h"

#include <chrono>
#include <cmath>

#include <imgui.h>

namespace qorvel {

void busy_spinner(UiContext& context, Rgba colour, float size_points) {
    const float ppp = context.pixels_per_point();
    const float size = size_points > 0 ? size_points * ppp : ImGui::GetTextLineHeight();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({size, size});
    if (!ImGui::IsItemVisible()) return;
    const float radius = size * 0.5f - 1.5f * ppp;
    const ImVec2 centre{at.x + size * 0.5f, at.y + size * 0.5f};
    // Three quarters of a turn, turning once a second.
    constexpr float kTurn = 6.2831853f;
    const float start = static_cast<float>(std::fmod(ImGui::GetTime(), 1.0)) * kTurn;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PathArcTo(centre, radius, start, start + kTurn * 0.75f, 24);
    draw->PathStroke(to_imgui(colour), 0, 2.0f * ppp);
    context.request_repaint_after(std::chrono::milliseconds(16));
}

}  // namespace qorvel
