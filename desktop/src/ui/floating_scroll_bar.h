// Thin scroll bars that float over a scroll area's right edge, in place of
// the toolkit's own bar (the area's window takes ImGuiWindowFlags_NoScrollbar;
// the wheel, keyboard and scroll-into-view keep working as before).
//
//   scroll_bar_geometry        pure: where the bar and its handle lie
//   scroll_bar_opacity         pure: how opaque bar and handle are drawn
//   begin_floating_scroll_bar  right after BeginChild: reserves room beside
//                              the content and takes the bar's clicks and drags
//   end_floating_scroll_bar    right before EndChild: paints the bar on top
//   narrow_content             takes pixels off the right of the current
//                              window's content (widths and wrapping)
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace qorvel {

// Sizes in points.
inline constexpr float kScrollBarWidth = 10;
inline constexpr float kScrollBarDormantWidth = 2;  // while the pointer is away from the area
inline constexpr float kScrollBarReserved = 6;      // beside the content
inline constexpr float kScrollBarMinHandle = 12;
inline constexpr float kScrollBarInnerMargin = 4;   // between the content and the thin bar
inline constexpr float kScrollBarOuterMargin = 0;   // between the bar and the area's edge
inline constexpr ImGuiWindowFlags kFloatingScrollFlags = ImGuiWindowFlags_NoScrollbar;

struct ScrollBarGeometry {
    ImRect bar;     // the painted track
    ImRect handle;  // inside the track
    float content_right = 0;  // where the content stops: the reserved room
                              // beside it, and the inner margin clear of the thin bar
};

// `area` is the scroll area's visible rectangle in pixels; `scroll` and
// `scroll_max` its vertical scroll; `ppp` pixels per point.
ScrollBarGeometry scroll_bar_geometry(const ImRect& area, float scroll, float scroll_max, bool expanded, float ppp);

// 1 while the pointer is away from the bar, 0.6 while on it or dragging.
float scroll_bar_opacity(bool on_bar, bool dragging);

void narrow_content(float pixels);

// Both do nothing while the area's content fits it. In a window that sizes
// itself to its content (a pop-up list), the end also widens the content by
// the reserved room, so that the bar keeps clear of it.
void begin_floating_scroll_bar(float ppp);
void end_floating_scroll_bar(float ppp);

}  // namespace qorvel
