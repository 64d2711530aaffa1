// Panels at the window's edges as ImGui windows at exact places.
#include "ui/panels.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/toolkit_memory.h"

namespace qorvel {

// Cuts strips off the edges of a rectangle, shows each as an undecorated ImGui window with a child
// window for its contents, and remembers content heights between frames. The take calls shrink the
// shared rest_, so their order decides who gets the corners: on 800 x 600, taking 40 from the top
// and then 200 from the left gives a left strip from 40 down to 600. begin_panel opens both
// windows, and end_panel, or its two halves in turn, closes them and reports the height used,
// which can be remembered to size the panel in the next frame.
Rect PanelLayout::take_top(float height) {
    const float bottom = std::min(rest_.top + std::max(height, 0.0f), rest_.bottom);
    const Rect taken{rest_.left, rest_.top, rest_.right, bottom};
    rest_.top = bottom;
    return taken;
}

Rect PanelLayout::take_left(float width) {
    // A negative width counts as 0 and one beyond the rest is cut to it: asking 200 of a rest from
    // 300 to 400 yields 100 and leaves the rest empty, not inverted.
    const float right = std::min(rest_.left + std::max(width, 0.0f), rest_.right);
    const Rect taken{rest_.left, rest_.top, right, rest_.bottom};
    rest_.left = right;
    return taken;
}

Rect PanelLayout::take_bottom(float height) {
    // Measured upwards from the bottom edge, and stopped at the top of the rest.
    const float top = std::max(rest_.bottom - std::max(height, 0.0f), rest_.top);
    const Rect taken{rest_.left, top, rest_.right, rest_.bottom};
    rest_.bottom = top;
    return taken;
}

namespace {

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                         ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNavFocus;

void paint_separator(ImDrawList* draw, ImVec2 min, ImVec2 max, PanelEdge edge, ImU32 colour, float ppp) {
    // ImGui centres a line on its coordinates, so half the thickness inwards keeps it inside the
    // panel: at 2 pixels per point the line covers the outermost 2 pixels.
    const float half = 0.5f * ppp;
    switch (edge) {
        case PanelEdge::none: return;
        case PanelEdge::top: draw->AddLine({min.x, min.y + half}, {max.x, min.y + half}, colour, ppp); return;
        case PanelEdge::bottom: draw->AddLine({min.x, max.y - half}, {max.x, max.y - half}, colour, ppp); return;
        case PanelEdge::left: draw->AddLine({min.x + half, min.y}, {min.x + half, max.y}, colour, ppp); return;
        case PanelEdge::right: draw->AddLine({max.x - half, min.y}, {max.x - half, max.y}, colour, ppp); return;
    }
}

}  // namespace

void begin_panel(UiContext& context, const char* id, const Rect& rect, const PanelFrame& frame) {
    const float ppp = context.pixels_per_point();
    const ImVec2 min{rect.left * ppp, rect.top * ppp};
    const ImVec2 max{rect.right * ppp, rect.bottom * ppp};
    ImGui::SetNextWindowPos(min);
    // A strip with nothing left still gets one pixel, because ImGui takes a size of 0 as a request
    // to fit the contents.
    ImGui::SetNextWindowSize({std::max(max.x - min.x, 1.0f), std::max(max.y - min.y, 1.0f)});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec(frame.fill));
    ImGui::Begin(id, nullptr, kPanelFlags);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);

    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Border and separator go into the outer window's draw list, which ImGui draws beneath that of
    // the child holding the contents.
    if (frame.border) {
        const float half = 0.5f * ppp;
        draw->AddRect({min.x + half, min.y + half}, {max.x - half, max.y - half}, to_imgui(*frame.border), 0, 0, ppp);
    }
    paint_separator(draw, min, max, frame.separator, to_imgui(frame.separator_colour), ppp);

    const Margins& m = frame.margins;
    ImGui::SetCursorScreenPos({min.x + m.left * ppp, min.y + m.top * ppp});
    // Margins wider than the panel would give a size of 0 or less, which BeginChild reads as
    // relative to the space left.
    const ImVec2 inner{std::max(max.x - min.x - (m.left + m.right) * ppp, 1.0f),
                       std::max(max.y - min.y - (m.top + m.bottom) * ppp, 1.0f)};
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
    ImGui::BeginChild("contents", inner, false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleColor();
}

float end_panel_contents(UiContext& context, const PanelFrame& frame) {
    const ImGuiWindow* inner = ImGui::GetCurrentWindow();
    // How far down the contents reached, whatever the panel's own height: 90 pixels at 1.5 pixels
    // per point are 60 points, and margins of 8 and 8 make 76. It must be read before EndChild,
    // while the child is current.
    const float used = inner->DC.CursorMaxPos.y - inner->Pos.y;
    ImGui::EndChild();
    return used / context.pixels_per_point() + frame.margins.top + frame.margins.bottom;
}

// Kept apart from end_panel_contents so that a caller can still draw in the outer window once the
// contents are closed.
void end_panel_window() { ImGui::End(); }

float end_panel(UiContext& context, const PanelFrame& frame) {
    const float used = end_panel_contents(context, frame);
    end_panel_window();
    return used;
}

float remembered_panel_height(const char* id, float least) {
    const auto& heights = toolkit_memory().content_heights;
    const auto found = heights.find(ImHashStr(id));
    // The least height is both the answer before anything is stored and the floor afterwards: with
    // 44 as least, a stored 30 gives 44 and a stored 60 gives 60.
    return found == heights.end() ? least : std::max(found->second, least);
}

bool remember_panel_height(const char* id, float height) {
    // A new id starts at 0, so its first height above half a point reports a change.
    float& stored = toolkit_memory().content_heights[ImHashStr(id)];
    // Sub-pixel jitter is not a change worth another frame.
    const bool changed = std::fabs(stored - height) > 0.5f;
    // Stored even when no change is reported, so the next call compares with the newest height.
    stored = height;
    return changed;
}

}  // namespace qorvel
