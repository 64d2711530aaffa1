// The figures pane: its card, the "Figures" heading with the count, and the
// line that says why there is no figure yet.
#include <algorithm>
#include <string>

#include "app/card.h"
#include "app/panes.h"
#include "app/row_layout.h"
#include "theme/busy_spinner.h"

namespace qorvel {

namespace {

void figures_heading(UiContext& context, Rgba text, Rgba faint, std::size_t count) {
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::bold, 15, text, "Figures");
    if (count == 0) return;
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::proportional, 12.5f, faint, std::to_string(count));
    constexpr std::string_view kHint = "click a figure to enlarge";
    const float width = label_width(context, FontFamily::proportional, 12, kHint);
    ImGui::SameLine(std::max(ImGui::GetContentRegionMax().x - width, ImGui::GetCursorPosX()));
    ImGui::AlignTextToFramePadding();
    label(context, FontFamily::proportional, 12, faint, kHint);
}

void empty_figures_line(UiContext& context, bool busy, std::string_view message, Rgba faint) {
    if (busy) {
        busy_spinner(context, faint);
        ImGui::SameLine();
    }
    label(context, FontFamily::proportional, 14.5f, faint, message);
}

std::string_view empty_figures_message(const CapabilityPage& page) {
    if (page.computing) return "Drawing the figures";
    if (!page.answer) return "The figures appear with the answer.";
    if (page.answer->solved) return "No figure is drawn for these inputs.";
    return "No figure: these inputs were not computed.";
}

}  // namespace

void figures_pane(App& app, UiContext& context, const Palette& palette, const Rect& rect, WidgetOutput& /*output*/) {
    const CapabilityPage* page = capability_page(app.view);
    if (page == nullptr) return;
    app.frame_bookkeeping.current.record_region("figures", rect, clip_rect_points(context));
    if (begin_card(context, palette, "figures", rect)) {
        figures_heading(context, palette.text, palette.faint_text, page->figures.size());
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y +
                             4 * context.pixels_per_point());
        // The grid and the tabs of the figures themselves arrive with the
        // figure pictures; until then a page with figures shows the heading.
        if (page->figures.empty()) {
            empty_figures_line(context, page->computing, empty_figures_message(*page), palette.faint_text);
        }
    }
    end_card();
}

}  // namespace qorvel
