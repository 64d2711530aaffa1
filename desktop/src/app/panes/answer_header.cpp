// The answer header row: a status dot and text, "worked example" until an
// input is edited, and at the right end the spinner or the elapsed time.
#include "app/panes/answer_parts.h"

#include "app/panes/answer_format.h"
#include "app/panes/pane_frame.h"
#include "theme/busy_spinner.h"

#include <algorithm>

namespace qorvel {

void answer_header_row(UiContext& context, const CapabilityPage& page, const Palette& palette, bool automation_mode) {
    const float ppp = context.pixels_per_point();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const float height = ImGui::GetFrameHeight();
    const float middle = at.y + height * 0.5f;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;

    const AnswerStatus status = answer_status(page.answer);
    const Rgba colour = status_colour(palette, status.tone);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    float x = at.x;
    draw->AddCircleFilled({x + 5 * ppp, middle}, 4.5f * ppp, to_imgui(colour), 16);
    x += 10 * ppp + spacing;

    // The right end first, so the labels on the left stop short of it.
    float right = at.x + width;
    if (page.computing) {
        const float radius = height * 0.35f;
        paint_busy_arc(context, {right - radius, middle}, radius, palette.muted, std::max(1.0f, radius * 0.25f));
        right -= 2 * radius + spacing;
    } else if (page.answer && page.answer->solved && !automation_mode) {
        const std::string elapsed = elapsed_text(page.answer->elapsed_ms);
        const float w = label_width(context, FontFamily::proportional, 12, elapsed);
        paint_label(context, {right - w, middle - 6 * ppp}, FontFamily::proportional, 12, palette.faint_text,
                    elapsed, w + 1);
        right -= w + spacing;
    }

    x += paint_label(context, {x, middle - 7.5f * ppp}, FontFamily::bold, 15, colour, status.text,
                     std::max(right - x, 0.0f));
    if (!page.edited) {
        x += spacing;
        paint_label(context, {x, middle - 6 * ppp}, FontFamily::proportional, 12, palette.faint_text,
                    "worked example", std::max(right - x, 0.0f));
    }
    ImGui::Dummy({width, height});
}

}  // namespace qorvel
