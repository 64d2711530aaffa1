// Thin floating scroll bars over scroll areas.
#include "ui/floating_scroll_bar.h"

#include <imgui_internal.h>

#include <algorithm>

namespace qorvel {

// Lays out, drives and paints a thin vertical scroll bar for the current ImGui window.
// scroll_bar_geometry is the shared arithmetic: the begin call uses it to find where the pointer
// is caught, the end call to find what to paint. The begin call must precede the content, since it
// narrows the content's width and may move the scroll; the end call follows the content so that
// the bar lies on top. Between them the drag lives in ImGui's own state, under an id that both
// derive from the window.
ScrollBarGeometry scroll_bar_geometry(const ImRect& area, float scroll, float scroll_max, bool expanded, float ppp) {
    const float right = area.Max.x - kScrollBarOuterMargin * ppp;
    const float width = (expanded ? kScrollBarWidth : kScrollBarDormantWidth) * ppp;
    const ImRect bar{{right - width, area.Min.y}, {right, area.Max.y}};
    const float track = bar.GetHeight();
    const float visible = area.GetHeight();
    const float whole = visible + std::max(scroll_max, 0.0f);
    // The handle is to the track as the visible height is to the whole content: a 400-pixel area
    // with scroll_max 1200 gets 400 * 400 / 1600 = 100 pixels, and at scroll 600 its top lies (400
    // - 100) * 0.5 = 150 pixels down.
    float length = whole > 0 ? track * visible / whole : track;
    // The track's length is applied last, so in an area shorter than the least handle the handle
    // fills the track instead of sticking out.
    length = std::min(std::max(length, kScrollBarMinHandle * ppp), track);
    const float fraction = scroll_max > 0 ? std::clamp(scroll / scroll_max, 0.0f, 1.0f) : 0.0f;
    const float top = bar.Min.y + (track - length) * fraction;
    const float thin_left = right - kScrollBarDormantWidth * ppp;
    // Measured from the thin bar in both states, so the content does not reflow when the bar
    // expands.
    const float content_right =
        std::min(area.Max.x - kScrollBarReserved * ppp, thin_left - kScrollBarInnerMargin * ppp);
    return {bar, ImRect{{bar.Min.x, top}, {bar.Max.x, top + length}}, content_right};
}

void narrow_content(float pixels) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // ImGui's Begin sets both rectangles afresh, so the narrowing is needed every frame; at least
    // one pixel of width stays.
    window->WorkRect.Max.x = std::max(window->WorkRect.Min.x + 1, window->WorkRect.Max.x - pixels);
    window->ContentRegionRect.Max.x =
        std::max(window->ContentRegionRect.Min.x + 1, window->ContentRegionRect.Max.x - pixels);
}

float scroll_bar_opacity(bool on_bar, bool dragging) { return on_bar || dragging ? 0.6f : 1.0f; }

namespace {

// Moves the scroll now, and the content's cursor with it, so the frame
// being drawn already shows the new place.
void scroll_to(ImGuiWindow* window, float scroll) {
    const float delta = scroll - window->Scroll.y;
    if (delta == 0) return;
    window->Scroll.y = scroll;
    // Start and maximum move together with the cursor, so the content height ImGui measures from
    // their difference is unchanged.
    window->DC.CursorPos.y -= delta;
    window->DC.CursorStartPos.y -= delta;
    window->DC.CursorMaxPos.y -= delta;
    window->DC.CursorPosPrevLine.y -= delta;
}

// The id depends on the window's id stack, so both calls must run at the same stack depth.
ImGuiID bar_id(ImGuiWindow* window) { return window->GetID("#floating_scroll_bar"); }

}  // namespace

void begin_floating_scroll_bar(float ppp) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float scroll_max = window->ScrollMax.y;
    if (scroll_max <= 0) return;

    // The bar is an item submitted before the content, so it wins the
    // pointer over what lies under its few points of overlap.
    const ImRect area = window->InnerRect;
    // The full width takes the pointer even while only the thin bar is painted.
    const ScrollBarGeometry expanded = scroll_bar_geometry(area, window->Scroll.y, scroll_max, true, ppp);
    narrow_content(area.Max.x - expanded.content_right);
    const ImGuiID id = bar_id(window);
    const ImRect wide = expanded.bar;
    ImGui::PushItemFlag(ImGuiItemFlags_NoNav, true);
    const bool added = ImGui::ItemAdd(wide, id);
    ImGui::PopItemFlag();
    if (added) {
        bool hovered = false, held = false;
        ImGui::ButtonBehavior(wide, id, &hovered, &held, ImGuiButtonFlags_NoNavFocus);
        const ImRect handle = scroll_bar_geometry(area, window->Scroll.y, scroll_max, true, ppp).handle;
        const float mouse = ImGui::GetIO().MousePos.y;
        ImGuiStorage* storage = ImGui::GetStateStorage();
        if (held && ImGui::GetCurrentContext()->ActiveIdIsJustActivated) {
            // Grabbed on the handle: keep the grab point; on the track: centre the handle there.
            const bool on_handle = mouse >= handle.Min.y && mouse <= handle.Max.y;
            // The grab offset, in pixels below the handle's top, is kept for the later frames of
            // the drag.
            storage->SetFloat(id, on_handle ? mouse - handle.Min.y : handle.GetHeight() * 0.5f);
        }
        if (held) {
            const float room = area.GetHeight() - handle.GetHeight();
            const float top = mouse - storage->GetFloat(id, handle.GetHeight() * 0.5f) - area.Min.y;
            // With 300 pixels of room, a handle top at 150 gives half of scroll_max; no room means
            // nothing to divide by.
            if (room > 0) scroll_to(window, std::clamp(top / room, 0.0f, 1.0f) * scroll_max);
        }
    }
}

void end_floating_scroll_bar(float ppp) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->ScrollMax.y <= 0) return;
    if (window->Flags & ImGuiWindowFlags_AlwaysAutoResize) {
        const ScrollBarGeometry at = scroll_bar_geometry(window->InnerRect, 0, window->ScrollMax.y, true, ppp);
        window->DC.CursorMaxPos.x += window->InnerRect.Max.x - at.content_right;
    }
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiID id = bar_id(window);
    const bool dragging = g.ActiveId == id;
    const bool on_bar = g.HoveredId == id;
    const bool expanded = on_bar || dragging ||
                          ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows |
                                                 ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    const ScrollBarGeometry at =
        scroll_bar_geometry(window->InnerRect, window->Scroll.y, window->ScrollMax.y, expanded, ppp);
    const float alpha = scroll_bar_opacity(on_bar, dragging);
    const ImGuiCol handle_colour = dragging ? ImGuiCol_ScrollbarGrabActive
                                   : on_bar ? ImGuiCol_ScrollbarGrabHovered
                                            : ImGuiCol_ScrollbarGrab;
    const float rounding = at.bar.GetWidth() * 0.5f;
    ImDrawList* draw = window->DrawList;
    // Replaces the current clip rectangle instead of intersecting with it, so a tighter one for
    // the content does not cut the bar.
    draw->PushClipRect(window->Rect().Min, window->Rect().Max, false);
    draw->AddRectFilled(at.bar.Min, at.bar.Max, ImGui::GetColorU32(ImGuiCol_ScrollbarBg, alpha), rounding);
    draw->AddRectFilled(at.handle.Min, at.handle.Max, ImGui::GetColorU32(handle_colour, alpha), rounding);
    draw->PopClipRect();
}

}  // namespace qorvel
