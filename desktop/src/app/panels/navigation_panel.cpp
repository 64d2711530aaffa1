// The navigation side panel's contents: the search field, then one scroll
// area ("navigation") holding the search hits while the search has text,
// else the model's topic list.
#include <algorithm>

#include <imgui_internal.h>

#include "app/panels/navigation_parts.h"
#include "app/panel_contents.h"
#include "qo/text/unicode.h"
#include "ui/floating_scroll_bar.h"
#include "theme/theme_style.h"

namespace qorvel {

// Draws the search field first, outside the scroll area, so it stays put while the list under it
// scrolls. The hits it returns belong to the text as edited in this frame, and that same text then
// picks between topic list, hits and the "Nothing matches" line. Scroll offsets are kept in points
// and turned into pixels only at the ImGui calls.
void draw_navigation_contents(App& app, UiContext& context, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    const std::vector<CapabilityHit> hits = draw_search_field(app, context, palette);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 8 * ppp);  // on top of the item spacing

    if (auto offset = apply_pending_scroll(app.frame_bookkeeping, "navigation")) {
        // The -1 leaves the horizontal scroll as it is. This must come before BeginChild, which
        // takes the request.
        ImGui::SetNextWindowScroll({-1.0f, *offset * ppp});
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
    const bool shown =
        ImGui::BeginChild("navigation_list", {0, 0}, false, ImGuiWindowFlags_NoSavedSettings | kFloatingScrollFlags);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    if (shown) {
        begin_floating_scroll_bar(ppp);
        narrow_content(4 * ppp);
        // Text of spaces alone counts as no search and shows the topics.
        if (qo::unicode::trim_white_space(app.search_text).empty()) {
            draw_topic_list(app, context, palette);
        } else if (!hits.empty()) {
            draw_search_hits(app, context, palette, hits);
        } else {
            const TextFont body = text_style_font(TextStyle::body);
            ImGui::PushFont(context.fonts().font(body.family, body.size));
            ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(palette.muted));
            ImGui::TextWrapped("Nothing matches. Try fewer or shorter words.");
            ImGui::PopStyleColor();
            ImGui::PopFont();
        }
    }
    // Must run before EndChild, while GetScrollY still means the list and not the panel around it.
    record_scroll_offset(app.frame_bookkeeping.current, "navigation", ImGui::GetScrollY() / ppp);
    if (shown) end_floating_scroll_bar(ppp);
    ImGui::EndChild();
}

}  // namespace qorvel
