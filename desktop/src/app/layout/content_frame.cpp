// A frame drawn around contents whose height is known only after they are drawn.
#include "app/layout/content_frame.h"

#include <algorithm>

#include <imgui_internal.h>

namespace qorvel {

namespace {

// A soft shadow: rounded rectangles growing by one step each, fading out.
void paint_shadow(ImDrawList* draw, ImVec2 min, ImVec2 max, float radius, const FrameShadow& shadow, float ppp) {
    // Each layer gets an equal share of the alpha, so the shadow darkens towards the frame, where
    // the most layers overlap. With a blur of 16 points at one pixel per point the layers grow 8,
    // 7, down to 1 pixel, and a colour alpha of 40 gives each of them 4.
    constexpr int kSteps = 8;
    const float blur = shadow.blur * ppp;
    const float offset = shadow.offset_y * ppp;
    const Rgba base = shadow.colour;
    for (int i = kSteps; i >= 1; --i) {
        const float grow = blur * 0.5f * static_cast<float>(i) / kSteps;
        // Layers overlap, so each takes a share of the alpha.
        const auto alpha = static_cast<std::uint8_t>(std::max(1, base.a / (kSteps + 2)));
        Rgba layer = base;
        layer.a = alpha;
        draw->AddRectFilled({min.x - grow, min.y - grow + offset}, {max.x + grow, max.y + grow + offset},
                            to_imgui(layer), radius + grow);
    }
}

}  // namespace

// Contents go to splitter channel 1, so that close() can paint the frame into channel 0 once the
// height is known.
ContentFrame::ContentFrame(UiContext& context, const FrameLook& look, float width_points)
    : context_(context), look_(look) {
    const float ppp = context.pixels_per_point();
    origin_ = ImGui::GetCursorScreenPos();
    // The floor leaves the contents at least one point: margins of 14 and 14 give a frame no
    // narrower than 29.
    width_ = std::max(width_points, look.left + look.right + 1) * ppp;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    splitter_.Split(draw, 2);
    splitter_.SetCurrentChannel(draw, 1);
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // ImGui takes its widths from these two window edges; both are changed in place and must be
    // put back by close().
    saved_work_right_ = window->WorkRect.Max.x;
    saved_content_right_ = window->ContentRegionRect.Max.x;
    const float right = origin_.x + width_ - look.right * ppp;
    window->WorkRect.Max.x = right;
    window->ContentRegionRect.Max.x = right;
    ImGui::SetCursorScreenPos({origin_.x + look.left * ppp, origin_.y + look.top * ppp});
    ImGui::BeginGroup();
}

Rect ContentFrame::close() {
    const float ppp = context_.pixels_per_point();
    ImGui::EndGroup();
    // Contents that take no height still leave the top margin, so the frame cannot collapse above
    // it.
    const float contents_bottom = std::max(ImGui::GetItemRectMax().y, origin_.y + look_.top * ppp);
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    window->WorkRect.Max.x = saved_work_right_;
    window->ContentRegionRect.Max.x = saved_content_right_;
    const ImVec2 min = origin_;
    const ImVec2 max{origin_.x + width_, contents_bottom + look_.bottom * ppp};
    ImDrawList* draw = ImGui::GetWindowDrawList();
    splitter_.SetCurrentChannel(draw, 0);
    const float radius = look_.radius * ppp;
    if (look_.shadow) paint_shadow(draw, min, max, radius, look_.shadow_look, ppp);
    draw->AddRectFilled(min, max, to_imgui(look_.fill), radius);
    if (look_.stroke_width > 0) {
        // AddRect centres the line on its path, so half the stroke width is taken off to keep the
        // border inside the frame.
        const float inset = look_.stroke_width * ppp * 0.5f;
        draw->AddRect({min.x + inset, min.y + inset}, {max.x - inset, max.y - inset}, to_imgui(look_.stroke),
                      radius, 0, look_.stroke_width * ppp);
    }
    splitter_.Merge(draw);
    open_ = false;
    // The frame as one item of the layout; the cursor goes right under it.
    ImGui::SetCursorScreenPos(min);
    // ItemSize makes the parent count the whole frame, margins included, but also adds item
    // spacing, which the next cursor move takes out again.
    ImGui::ItemSize(ImRect(min, max));
    ImGui::SetCursorScreenPos({min.x, max.y});
    return {min.x / ppp, min.y / ppp, max.x / ppp, max.y / ppp};
}

// A frame left open by an early exit is closed here, which keeps the group, the splitter and the
// window edges balanced.
ContentFrame::~ContentFrame() {
    if (open_) close();
}

}  // namespace qorvel
