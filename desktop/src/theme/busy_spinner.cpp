// The busy spinner: a turning arc drawn while work is under way.
#include "theme/busy_spinner.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace qorvel {

void paint_busy_arc(UiContext& context, ImVec2 centre, float radius, Rgba colour, float thickness) {
    // Three quarters of a turn, turning once a second.
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const bool still = context.animations_off();
    const float start = still ? 0.0f : static_cast<float>(std::fmod(ImGui::GetTime(), 1.0)) * kTurn;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PathArcTo(centre, radius, start, start + kTurn * 0.75f, 24);
    draw->PathStroke(to_imgui(colour), 0, thickness);
    if (!still) context.request_repaint_after(std::chrono::milliseconds(16));
}

void busy_spinner(UiContext& context, Rgba colour, float size_points) {
    const float ppp = context.pixels_per_point();
    const float size = size_points > 0 ? size_points * ppp : ImGui::GetTextLineHeight();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({size, size});
    if (!ImGui::IsItemVisible()) return;
    paint_busy_arc(context, {at.x + size * 0.5f, at.y + size * 0.5f}, size * 0.5f - 1.5f * ppp, colour, 2.0f * ppp);
}

}  // namespace qorvel
