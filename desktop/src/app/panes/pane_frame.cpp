// What a capability page's panes share: region, card, named scroll area and
// hover texts.
#include "app/panes/pane_frame.h"

#include <imgui_internal.h>

#include <cfloat>
#include <string>

#include "ui/floating_scroll_bar.h"
#include "theme/text_line.h"
#include "theme/hover_box.h"

namespace qorvel {

void begin_pane(UiContext& context, const Palette& palette, std::string_view region, const Rect& rect,
                FrameRecord& current) {
    // Recorded before the card opens, while the clip rectangle is still the parent's.
    current.record_region(region, rect, clip_rect_points(context));
    begin_card(context, palette, region, rect);
}

void end_pane() { end_card(); }

Rect pane_inside(const Rect& rect) { return {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}; }

void begin_scroll_area(UiContext& context, FrameBookkeeping& bookkeeping, const char* id,
                       std::string_view scroll_name) {
    const float ppp = context.pixels_per_point();
    if (const std::optional<float> offset = apply_pending_scroll(bookkeeping, scroll_name)) {
        // The request applies to the next window begun, so it comes before BeginChild. The
        // negative x leaves the horizontal scroll alone; the offset is kept in points and turned
        // into pixels here.
        ImGui::SetNextWindowScroll({-1.0f, *offset * ppp});
    }
    // ImGui reads the window padding when the child begins, so it can be popped right after and
    // the contents keep the usual style.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::BeginChild(id, {0, 0}, false, ImGuiWindowFlags_NoSavedSettings | kFloatingScrollFlags);
    ImGui::PopStyleVar();
    begin_floating_scroll_bar(ppp);
}

void end_scroll_area(UiContext& context, FrameBookkeeping& bookkeeping, std::string_view scroll_name) {
    // GetScrollY reads the current window, so the offset is taken before EndChild. Dividing by the
    // scale mirrors the product in begin_scroll_area.
    record_scroll_offset(bookkeeping.current, scroll_name, ImGui::GetScrollY() / context.pixels_per_point());
    end_floating_scroll_bar(context.pixels_per_point());
    ImGui::EndChild();
}

void gap_after_item(UiContext& context, float points) {
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    // ImGui has already moved the cursor down by the item spacing, so that is taken back first.
    // With a spacing of 4 pixels, a gap of 2 points at 1.5 pixels per point moves the cursor by -4
    // + 3 = -1.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() - spacing + points * context.pixels_per_point());
}

float paint_label(UiContext& context, ImVec2 at, FontFamily family, float size_points, Rgba colour,
                  std::string_view text, float width) {
    // Callers add the result to their x position, so a label that is not painted takes up no
    // width.
    if (text.empty() || width <= 0) return 0;
    ImFont* font = context.fonts().font(family, size_points);
    if (!font) font = ImGui::GetFont();
    const float size = size_points * context.pixels_per_point();
    const std::string line = fit_text_line(*font, size, text, width);
    ImGui::GetWindowDrawList()->AddText(font, size, at, to_imgui(colour), line.data(), line.data() + line.size());
    const float shown = font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
    if (line.size() != text.size()) hover_rect_text(context, at, {at.x + shown, at.y + size}, text);
    return shown;
}

void hover_rect_text(UiContext& context, ImVec2 min, ImVec2 max, std::string_view text) {
    if (text.empty()) return;
    // The flag lets the hover text show even while another item, such as a field being edited, is
    // active.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
        ImGui::IsMouseHoveringRect(min, max)) {
        show_hover_box(context, text, min, max);
    }
}

}  // namespace qorvel
